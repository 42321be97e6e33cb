#include "BuildPaths.h"

// Start-up of the real binary with a fresh data directory: the time from
// starting the process to the line that reports entering the start screen
// state, and the process's peak resident memory over the whole run.
//
// HeadlessStartUp runs a bare program linked against the same shared libraries
// before each game run (bare_ms) and reports the game's time as a multiple of
// it (ratio): what the game adds to what loading its libraries costs anyway; the
// same for the processes' CPU time (cpu_ms, bare_cpu_ms, cpu_ratio).
// WindowedStartUp opens the window offscreen and stays on the start screen for
// a second, so its peak holds the drawn start screen with its pictures.
// Figures are medians over the repetitions. STARTUP_BENCH_GAME=<binary> measures
// another build of the game (an older one, say) against the same yardstick.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PeakMemory.h"

extern char** environ;

namespace {

constexpr const char* kMarker = "\"StartScreenState\"";

struct Run {
  double secondsToMarker = -1;  // -1: the line never came
  double cpuSeconds = 0;        // user and system time of the whole run
  double peakMiB = 0;
  bool exitedCleanly = false;
};

// Starts argv[0] with extra environment entries ("NAME=value", replacing any of
// that name), reads its standard output until it ends and waits for it.
Run RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    bool replaced = false;
    for (const std::string& extra : extraEnvironment) {
      replaced = replaced || text.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
    }
    if (!replaced) environment.push_back(text);
  }
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> argv, envp;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  Run run;
  int output[2];
  if (pipe(output) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addclose(&actions, output[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  if (spawned != 0) {
    close(output[0]);
    return run;
  }
  FILE* lines = fdopen(output[0], "r");
  char line[1024];
  while (std::fgets(line, sizeof line, lines)) {
    if (run.secondsToMarker < 0 && std::strstr(line, kMarker)) {
      run.secondsToMarker = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  std::fclose(lines);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) == child) {
    run.peakMiB = bench::MiBFromMaxRss(usage.ru_maxrss);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return run;
}

std::filesystem::path FreshDataDirectory() {
  const auto dir = std::filesystem::temp_directory_path() / ("stonewall-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

std::string GameBinary() {
  const char* other = std::getenv("STARTUP_BENCH_GAME");
  return other && *other ? other : STONEWALL_BINARY;
}

bool Failed(benchmark::State& state, const Run& run, const char* what) {
  if (run.secondsToMarker >= 0 && run.exitedCleanly) return false;
  state.SkipWithError((std::string(what) + " never reached the start screen or failed").c_str());
  return true;
}

void HeadlessStartUp(benchmark::State& state) {
  const auto dataDir = FreshDataDirectory();
  for (auto _ : state) {
    const Run bare = RunProgram({STARTUP_BARE_BINARY}, {});
    if (Failed(state, bare, "the bare program")) break;
    std::filesystem::remove_all(dataDir);
    const Run game =
        RunProgram({GameBinary(), "--headless", "--frames", "3", "--log-events", "--data-dir", dataDir.string()}, {});
    if (Failed(state, game, "the game")) break;
    state.SetIterationTime(game.secondsToMarker);
    state.counters["bare_ms"] = bare.secondsToMarker * 1000.0;
    state.counters["ratio"] = game.secondsToMarker / bare.secondsToMarker;
    // CPU time, which a loaded machine stretches less than the wall clock (the
    // game's covers its whole run of three frames after the start screen).
    state.counters["cpu_ms"] = game.cpuSeconds * 1000.0;
    state.counters["bare_cpu_ms"] = bare.cpuSeconds * 1000.0;
    state.counters["cpu_ratio"] = game.cpuSeconds / bare.cpuSeconds;
    state.counters["peak_MiB"] = game.peakMiB;
  }
  std::filesystem::remove_all(dataDir);
}

void WindowedStartUp(benchmark::State& state) {
  const auto dataDir = FreshDataDirectory();
  for (auto _ : state) {
    std::filesystem::remove_all(dataDir);
    const Run game = RunProgram({GameBinary(), "--frames", "60", "--log-events", "--data-dir", dataDir.string()},
                                {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    if (Failed(state, game, "the windowed game")) break;
    state.SetIterationTime(game.secondsToMarker);
    state.counters["peak_MiB"] = game.peakMiB;
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace

BENCHMARK(HeadlessStartUp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);
BENCHMARK(WindowedStartUp)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
