#pragma once
// Peak memory next to a benchmark's times. The figure is the process's largest
// resident set so far (getrusage ru_maxrss), so in a binary running several
// benchmarks it also holds whatever the earlier ones left behind.
//
// STONEWALL_BENCHMARK_MAIN() in place of BENCHMARK_MAIN() adds it to every
// result as the counter peak_MiB; RecordPeakMemory(state) after a timed loop
// does the same for one benchmark.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

namespace bench {

// Linux gives ru_maxrss in KiB.
inline double MiBFromMaxRss(long maxRssKiB) { return static_cast<double>(maxRssKiB) / 1024.0; }

inline double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return MiBFromMaxRss(usage.ru_maxrss);
}

inline void RecordPeakMemory(benchmark::State& state) { state.counters["peak_MiB"] = PeakResidentMiB(); }

// The console report with the peak as it stands when each benchmark's results come in.
class PeakMemoryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> withPeak = runs;
    for (Run& run : withPeak) {
      if (!run.counters.count("peak_MiB")) run.counters["peak_MiB"] = PeakResidentMiB();
    }
    ConsoleReporter::ReportRuns(withPeak);
  }
};

inline int RunBenchmarksWithPeakMemory(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PeakMemoryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

#define STONEWALL_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return bench::RunBenchmarksWithPeakMemory(argc, argv); }
