// The match simulation headless, on the real game (boot, services, physics,
// navigation, combat, buildings): a match at levels 1, 5 and 10 with the player as
// an idle killer, so every bot hunts, runs and builds as in play. Reports
// simulated seconds per wall second and heap allocations per frame (every malloc
// of the process is counted), and the navigation-mesh build of each level scene.
//
//   simulation_bench --instructions   instructions per frame at levels 1, 5 and 10,
//                                     counted by valgrind's callgrind over the
//                                     match frames alone
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "PeakMemory.h"
#include "game/match/Level.h"
#include "platform/anim/AnimationSystem.h"
#include "game/support/GameHarness.h"
#include "game/support/IdleKillerMatch.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/AllocationCounter.h"

namespace {

using stonewall::testing::AllocationCounter;
using stonewall::testing::GameHarness;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kMatchFrames = 1500;  // 25 s of play, within every level's countdown

struct FrameFigures {
  int frames = 0;
  std::uint64_t allocations = 0;
  int framesThatAllocated = 0;
};

// The frames measured; callgrind counts instructions inside this function only.
// Frames stop before the last kill or the countdown ends the match.
[[gnu::noinline]] FrameFigures PlayMatchFrames(GameHarness& game, const stonewall::Level& level, int limit) {
  FrameFigures figures;
  while (figures.frames < limit && stonewall::testing::MatchSteady(game, level)) {
    const std::uint64_t before = AllocationCounter::Count();
    game.Frames(1);
    const std::uint64_t made = AllocationCounter::Count() - before;
    figures.allocations += made;
    if (made) ++figures.framesThatAllocated;
    ++figures.frames;
  }
  return figures;
}

void BM_Match(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const int levelNumber = static_cast<int>(state.range(0));
  double wall = 0.0;
  FrameFigures total;
  for (auto _ : state) {
    state.PauseTiming();
    GameHarness game;
    const stonewall::Level* level = stonewall::testing::StartIdleKillerMatch(game, levelNumber);
    if (!level) {
      state.SkipWithError("the match did not start");
      break;
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    const FrameFigures figures = PlayMatchFrames(game, *level, kMatchFrames);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total.frames += figures.frames;
    total.allocations += figures.allocations;
    total.framesThatAllocated += figures.framesThatAllocated;
  }
  if (total.frames == 0) return;
  state.counters["sim_seconds_per_wall_second"] = total.frames * kFrameTime / wall;
  state.counters["us_per_frame"] = wall * 1e6 / total.frames;
  state.counters["frames"] = total.frames;
  state.counters["allocations_per_frame"] = static_cast<double>(total.allocations) / total.frames;
  state.counters["frames_that_allocated"] = total.framesThatAllocated;
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_Match)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// The mesh build that happens when each level scene loads.
void BM_LevelNavMeshBuild(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const int levelNumber = static_cast<int>(state.range(0));
  double milliseconds = 0.0;
  int builds = 0;
  for (auto _ : state) {
    GameHarness game;
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":)" + std::to_string(levelNumber) +
                                                         R"(,"LevelCount":1})");
    game.Start();
    milliseconds += engine::NavMeshWorld::Current().lastBuildMilliseconds();
    ++builds;
  }
  state.counters["nav_build_ms"] = milliseconds / builds;
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_LevelNavMeshBuild)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

// One match's frames at one level, for callgrind: prints the frames played.
int PlayForCallgrind(int levelNumber) {
  engine::Log::SetQuiet(true);
  GameHarness game;
  const stonewall::Level* level = stonewall::testing::StartIdleKillerMatch(game, levelNumber);
  if (!level) return 1;
  std::printf("%d\n", PlayMatchFrames(game, *level, kMatchFrames).frames);
  return 0;
}

// The total of callgrind's output file (its "summary:" or "totals:" line).
long long CallgrindTotal(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  long long total = -1;
  while (std::getline(in, line)) {
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) total = std::atoll(line.c_str() + 8);
  }
  return total;
}

int ReportInstructions(const char* self) {
  for (const int levelNumber : {1, 5, 10}) {
    const std::string out = "/tmp/simulation_bench." + std::to_string(getpid()) + ".callgrind";
    const std::string frames = out + ".frames";
    const std::string command = "valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*PlayMatchFrames*' "
                                "--callgrind-out-file=" + out + " '" + self + "' --callgrind-level " +
                                std::to_string(levelNumber) + " > " + frames + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "valgrind --tool=callgrind failed (is valgrind installed?)\n");
      return 1;
    }
    std::ifstream in(frames);
    int played = 0;
    in >> played;
    const long long instructions = CallgrindTotal(out);
    std::remove(out.c_str());
    std::remove(frames.c_str());
    if (played <= 0 || instructions <= 0) {
      std::fprintf(stderr, "level %d: no frames counted\n", levelNumber);
      return 1;
    }
    std::printf("level %2d: %d frames, %.0f instructions per frame\n", levelNumber, played,
                static_cast<double>(instructions) / played);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the headless game plays: nothing drawn, no poses written but for animation events.
  engine::AnimationSystem::SetPosesShownInNewSystems(false);
  if (argc == 3 && std::strcmp(argv[1], "--callgrind-level") == 0) return PlayForCallgrind(std::atoi(argv[2]));
  if (argc == 2 && std::strcmp(argv[1], "--instructions") == 0) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    return ReportInstructions(self);
  }
  return bench::RunBenchmarksWithPeakMemory(argc, argv);
}
