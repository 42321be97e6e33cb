// A steady match frame takes nothing from the heap: the real game at every level,
// the player an idle killer so every bot hunts, runs, builds and dies as in
// play. Seeded, at the harness's fixed 1/60 s, counted on the game's own thread
// over the frames from two seconds after the killers are free to a second
// before the survive countdown ends (or until one survivor is left). Drawn into
// a window too, where what the GL driver allocates inside its own calls (Mesa's
// software rasteriser does, every draw) is told apart by its call stacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/match/Level.h"
#include "game/support/GameHarness.h"
#include "game/support/IdleKillerMatch.h"
#include "platform/app/WindowSettings.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"

namespace stonewall::testing {
namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kMostFrames = 600;
// Every level's countdown leaves at least this many steady frames.
constexpr int kFewestFrames = 300;

class SteadyMatchAllocationTest : public ::testing::TestWithParam<int> {};

TEST_P(SteadyMatchAllocationTest, SteadyFramesAllocateNothing) {
  const int levelNumber = GetParam();
  engine::Random::InitState(levelNumber);
  GameHarness game;
  const Level* level = StartIdleKillerMatch(game, levelNumber);
  ASSERT_NE(level, nullptr) << "the match at level " << levelNumber << " never set its killers free";
  game.Frames(kWarmUpFrames);
  const int frames = std::min(kMostFrames, FramesBeforeCountdownEnds(*level, kWarmUpFrames));

  AllocationStacks stacks;
  std::uint64_t allocations = 0;
  int framesThatAllocated = 0;
  int played = 0;
  stacks.Start();
  for (; played < frames && MatchSteady(game, *level); ++played) {
    const std::uint64_t before = AllocationCounter::ThreadCount();
    game.Frames(1);
    const std::uint64_t made = AllocationCounter::ThreadCount() - before;
    allocations += made;
    if (made) ++framesThatAllocated;
  }
  stacks.Stop();

  EXPECT_GE(played, kFewestFrames) << "too few steady frames to judge";
  EXPECT_EQ(allocations, 0u) << framesThatAllocated << " of " << played << " steady frames allocated; "
                             << stacks.Describe();
}

INSTANTIATE_TEST_SUITE_P(Levels, SteadyMatchAllocationTest, ::testing::Range(1, 11),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(SteadyMatchAllocationTest, WindowedFramesAllocateNothingOutsideTheGlDriver) {
  constexpr int kLevel = 10;
  constexpr int kWindowedWarmUpFrames = 30;
  constexpr int kWindowedFrames = 60;
  engine::Random::InitState(kLevel);
  GameHarness game;
  const Level* level = StartIdleKillerMatch(game, kLevel);
  ASSERT_NE(level, nullptr);
  game.Frames(kWarmUpFrames);
  // The window opens in the match (drawing its start would only make the test slow):
  // its first frames upload what they draw.
  engine::Renderer& renderer = game.engine().Module<engine::Renderer>();
  engine::WindowSettings settings;
  settings.vsync = false;
  settings.highDpi = false;
  if (!renderer.CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";
  renderer.settings().drawIntoWindow = true;
  game.Frames(kWindowedWarmUpFrames);

  AllocationStacks stacks;
  std::uint64_t outside = 0;
  std::string described;
  int played = 0;
  for (; played < kWindowedFrames && MatchSteady(game, *level); ++played) {
    stacks.Start();
    game.Frames(1);
    stacks.Stop();
    ASSERT_TRUE(stacks.RecordedAll()) << stacks.Seen() << " allocations in one frame, more than are recorded";
    const std::uint64_t made = stacks.Seen() - stacks.CountThrough(kGlDriverObjects);
    if (made && described.empty()) described = stacks.Describe(12, 8, kGlDriverObjects);
    outside += made;
  }
  EXPECT_EQ(played, kWindowedFrames);
  EXPECT_EQ(outside, 0u) << "first frame that allocated: " << described;
}

}  // namespace
}  // namespace stonewall::testing
