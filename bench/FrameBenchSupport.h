#pragma once
// What the frame benchmarks share: they run on two processors, as a small phone
// has, and report frame times the way `stonewall --log-events` ends a windowed run.
#include <sched.h>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "PeakMemory.h"
#include "platform/render/FrameTimes.h"

namespace stonewall::bench {

// Keeps this process (and the threads the software GL starts later) on the first
// two processors it may use. False when it may use fewer.
inline bool UseTwoProcessors() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return false;
  cpu_set_t two;
  CPU_ZERO(&two);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  }
  return taken == 2 && sched_setaffinity(0, sizeof(two), &two) == 0;
}

// The frame_stats line of the game's event log, on stdout, and the same figures
// as the benchmark's counters.
inline void ReportFrameStats(benchmark::State& state, const char* name, const engine::FrameTimeSummary& s) {
  std::printf("{\"event\":\"frame_stats\",\"bench\":\"%s\",\"frames\":%d,\"median_ms\":%.3f,\"p90_ms\":%.3f,"
              "\"p99_ms\":%.3f,\"cpu_ms\":%.3f}\n",
              name, s.frames, s.medianMs, s.p90Ms, s.p99Ms, s.cpuMs);
  state.counters["frames"] = s.frames;
  state.counters["median_ms"] = s.medianMs;
  state.counters["p90_ms"] = s.p90Ms;
  state.counters["p99_ms"] = s.p99Ms;
  state.counters["cpu_ms"] = s.cpuMs;
}

// The benchmark binary's main: on two processors, then every benchmark, with
// its peak memory.
inline int RunOnTwoProcessors(int argc, char** argv) {
  UseTwoProcessors();
  return ::bench::RunBenchmarksWithPeakMemory(argc, argv);
}

}  // namespace stonewall::bench
