#pragma once
// Peak memory next to a benchmark's times: call RecordPeakMemory(state) after
// the timed loop. The figure is the process's largest resident set so far
// (getrusage ru_maxrss), so in a binary running several benchmarks it also
// holds whatever the earlier ones left behind.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace bench {

// Linux gives ru_maxrss in KiB.
inline double MiBFromMaxRss(long maxRssKiB) { return static_cast<double>(maxRssKiB) / 1024.0; }

inline double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return MiBFromMaxRss(usage.ru_maxrss);
}

inline void RecordPeakMemory(benchmark::State& state) { state.counters["peak_MiB"] = PeakResidentMiB(); }

}  // namespace bench
