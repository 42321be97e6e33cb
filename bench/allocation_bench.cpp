// Heap allocations in the steady frames of a real match (the player an idle
// killer, every bot hunting, running and building) at levels 1, 5 and 10,
// headless and drawn into an offscreen window. Counts the game thread's
// allocations and those of the whole process (a GL driver's threads too).
//
// Windowed, the allocations the GL driver (Mesa's llvmpipe) makes inside draw
// calls are counted apart (outside_gl_driver_per_frame is what is left).
//
//   allocation_bench --stacks LEVEL [--windowed] [--frames=N]
//                         the call stacks (N innermost frames, default 8) of
//                         what allocated in those frames (windowed: outside
//                         the GL driver)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "PeakMemory.h"
#include "game/match/Level.h"
#include "game/support/GameHarness.h"
#include "game/support/IdleKillerMatch.h"
#include "platform/app/WindowSettings.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"

namespace {

using stonewall::testing::AllocationCounter;
using stonewall::testing::GameHarness;

constexpr int kWarmUpFrames = 120;
constexpr int kMatchFrames = 1200;

struct FrameFigures {
  int frames = 0;
  std::uint64_t threadAllocations = 0;
  std::uint64_t outsideDriver = 0;  // of those, not made inside the GL driver
  std::uint64_t processAllocations = 0;
  int framesThatAllocated = 0;
};

bool OpenWindow(GameHarness& game) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Renderer& renderer = game.engine().Module<engine::Renderer>();
  engine::WindowSettings settings;
  settings.vsync = false;
  settings.highDpi = false;
  if (!renderer.CreateWindow(settings)) return false;
  renderer.settings().drawIntoWindow = true;
  return true;
}

// A match at `levelNumber` past its first frames of play; null if it never got there.
const stonewall::Level* StartSteadyMatch(GameHarness& game, int levelNumber, bool windowed) {
  engine::Random::InitState(levelNumber);
  if (windowed && !OpenWindow(game)) return nullptr;
  const stonewall::Level* level = stonewall::testing::StartIdleKillerMatch(game, levelNumber);
  if (!level) return nullptr;
  game.Frames(kWarmUpFrames);
  return stonewall::testing::MatchSteady(game, *level) ? level : nullptr;
}

// With `stacks`, each frame's allocations are told apart: the GL driver's own
// (inside draw calls) and the rest.
FrameFigures PlaySteadyFrames(GameHarness& game, const stonewall::Level& level,
                              stonewall::testing::AllocationStacks* stacks = nullptr) {
  FrameFigures figures;
  const int frames = std::min(kMatchFrames, stonewall::testing::FramesBeforeCountdownEnds(level, kWarmUpFrames));
  while (figures.frames < frames && stonewall::testing::MatchSteady(game, level)) {
    const std::uint64_t thread = AllocationCounter::ThreadCount();
    const std::uint64_t process = AllocationCounter::Count();
    if (stacks) stacks->Start();
    game.Frames(1);
    if (stacks) stacks->Stop();
    const std::uint64_t made = AllocationCounter::ThreadCount() - thread;
    figures.outsideDriver +=
        stacks && stacks->RecordedAll() ? made - stacks->CountThrough(stonewall::testing::kGlDriverObjects) : made;
    figures.threadAllocations += made;
    figures.processAllocations += AllocationCounter::Count() - process;
    if (made) ++figures.framesThatAllocated;
    ++figures.frames;
  }
  return figures;
}

void BM_SteadyMatchFrames(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const int levelNumber = static_cast<int>(state.range(0));
  const bool windowed = state.range(1) != 0;
  FrameFigures figures;
  for (auto _ : state) {
    GameHarness game;
    const stonewall::Level* level = StartSteadyMatch(game, levelNumber, windowed);
    if (!level) {
      state.SkipWithError("no steady match (or no GL window)");
      break;
    }
    stonewall::testing::AllocationStacks stacks;
    figures = PlaySteadyFrames(game, *level, windowed ? &stacks : nullptr);
  }
  engine::Log::SetQuiet(false);
  if (figures.frames == 0) return;
  state.counters["frames"] = figures.frames;
  state.counters["allocations_per_frame"] = static_cast<double>(figures.threadAllocations) / figures.frames;
  state.counters["outside_gl_driver_per_frame"] = static_cast<double>(figures.outsideDriver) / figures.frames;
  state.counters["process_allocations_per_frame"] = static_cast<double>(figures.processAllocations) / figures.frames;
  state.counters["frames_that_allocated"] = figures.framesThatAllocated;
}
BENCHMARK(BM_SteadyMatchFrames)
    ->ArgNames({"level", "windowed"})
    ->ArgsProduct({{1, 5, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int ReportStacks(int levelNumber, bool windowed, int frames) {
  engine::Log::SetQuiet(true);
  GameHarness game;
  const stonewall::Level* level = StartSteadyMatch(game, levelNumber, windowed);
  if (!level) {
    std::fprintf(stderr, "no steady match at level %d\n", levelNumber);
    return 1;
  }
  stonewall::testing::AllocationStacks stacks;
  stacks.Start();
  const FrameFigures figures = PlaySteadyFrames(game, *level);
  stacks.Stop();
  // Windowed, the GL driver's own allocations are left out of the stacks shown.
  std::span<const std::string_view> leaveOut;
  if (windowed) leaveOut = stonewall::testing::kGlDriverObjects;
  std::printf("level %d%s, %d frames: %s", levelNumber, windowed ? " windowed" : "", figures.frames,
              stacks.Describe(60, frames, leaveOut).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--stacks") == 0) {
    bool windowed = false;
    int frames = 8;
    for (int i = 3; i < argc; ++i) {
      if (std::strcmp(argv[i], "--windowed") == 0) windowed = true;
      if (std::strncmp(argv[i], "--frames=", 9) == 0) frames = std::atoi(argv[i] + 9);
    }
    return ReportStacks(std::atoi(argv[2]), windowed, frames);
  }
  return bench::RunBenchmarksWithPeakMemory(argc, argv);
}
