/*
 * Turns successive presents into frame times with the reported idle taken out, then sums them up
 * as percentiles and average processor time. Each present closes the interval the previous one
 * opened, so idle must be reported between the two.
 */
#include "platform/render/FrameTimes.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The value below which `share` of the sorted values lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  // Ranks count from 1: five values at share 0.5 give 2.5, rounded up to rank 3, index 2.
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + t.tv_usec / 1000.0; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void FrameTimes::MarkPresent(Clock::time_point now) {
  const double cpu = ProcessCpuMs();
  if (started_) {
    // Idle reported longer than the gap itself counts as a zero frame, not a negative one.
    const Clock::duration busy = std::max(Clock::duration::zero(), now - last_ - idle_);
    ms_.push_back(std::chrono::duration<double, std::milli>(busy).count());
  } else {
    cpuStartMs_ = cpu;
    // Nine minutes of frames at 60 a second before the list grows in play.
    ms_.reserve(kReservedFrames);
  }
  started_ = true;
  cpuLastMs_ = cpu;
  last_ = now;
  // Cleared on the first present too, so idle from before it is dropped.
  idle_ = {};
}

FrameTimeSummary FrameTimes::Summary() const {
  FrameTimeSummary summary;
  summary.frames = static_cast<int>(ms_.size());
  if (ms_.empty()) return summary;
  std::vector<double> sorted = ms_;
  std::sort(sorted.begin(), sorted.end());
  summary.medianMs = Percentile(sorted, 0.5);
  summary.p90Ms = Percentile(sorted, 0.9);
  summary.p99Ms = Percentile(sorted, 0.99);
  // Both span first to last present, so startup cost stays out.
  summary.cpuMs = (cpuLastMs_ - cpuStartMs_) / static_cast<double>(ms_.size());
  return summary;
}

}  // namespace engine
