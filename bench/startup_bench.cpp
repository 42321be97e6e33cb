#include "BuildPaths.h"

// Headless start-up: from process start to the line that reports entering the
// start screen state, through the real binary and a fresh data directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

double SecondsToStartScreen(const std::string& dataDir) {
  const std::string command = std::string(STONEWALL_BINARY) + " --headless --frames 3 --log-events --data-dir '" +
                              dataDir + "' 2>/dev/null";
  const auto start = std::chrono::steady_clock::now();
  FILE* game = popen(command.c_str(), "r");
  if (!game) return -1;
  char line[512];
  double seconds = -1;
  while (std::fgets(line, sizeof line, game)) {
    if (std::string(line).find("\"StartScreenState\"") != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  while (std::fgets(line, sizeof line, game)) {
  }
  pclose(game);
  return seconds;
}

void HeadlessStartUp(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / ("stonewall-bench-" + std::to_string(getpid()));
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    const double seconds = SecondsToStartScreen(dataDir.string());
    if (seconds < 0) {
      state.SkipWithError("the game never reached the start screen");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(HeadlessStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_MAIN();
