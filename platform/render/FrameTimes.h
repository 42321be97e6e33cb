#pragma once
#include <chrono>
#include <cstddef>
#include <vector>

namespace engine {

// What a run's frames cost: frame time from one presented frame to the next,
// with the time the app spent idling between them (pacing) taken out.
struct FrameTimeSummary {
  int frames = 0;
  double medianMs = 0.0;
  double p90Ms = 0.0;
  double p99Ms = 0.0;
  // Processor time of all the process's threads per frame, on average.
  double cpuMs = 0.0;
};

// Collects the frame times of a windowed run: the renderer marks every present,
// the app reports how long it slept before the next frame began.
class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  // A frame was presented at `now`; the first present only starts the count.
  void MarkPresent(Clock::time_point now);
  void MarkPresent() { MarkPresent(Clock::now()); }
  // Time since the last present that was spent waiting on purpose.
  void ExcludeIdle(Clock::duration idle) { idle_ += idle; }

  FrameTimeSummary Summary() const;
  const std::vector<double>& frameMs() const { return ms_; }

 private:
  static constexpr std::size_t kReservedFrames = std::size_t{1} << 15;

  std::vector<double> ms_;
  bool started_ = false;
  Clock::time_point last_{};
  Clock::duration idle_{};
  double cpuStartMs_ = 0.0, cpuLastMs_ = 0.0;
};

// Processor time of the whole process so far (all threads), in milliseconds.
double ProcessCpuMs();

}  // namespace engine
