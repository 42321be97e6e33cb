/*
 * Runs the side choice through a table of mode, side played last and killer lock, with no game
 * running.
 */
#include <gtest/gtest.h>

#include "app/Autopilot.h"

namespace stonewall::app {
namespace {

TEST(AutopilotSideTest, PicksItsSideAlternatesAndTakesTheSurvivorWhileTheKillerIsLocked) {
  constexpr auto K = CharacterType::Killer;
  constexpr auto S = CharacterType::Survivor;
  constexpr auto N = CharacterType::None;
  struct Case {
    AutoplayMode mode;
    CharacterType lastPlayed;
    bool killerUnlocked;
    CharacterType expected;
  };
  // While the killer is locked, every row expects the survivor, even in killer mode. Alternating
  // starts with the survivor when nothing was played yet, then takes the other side: after S comes
  // K if it is open.
  const Case cases[] = {
      {AutoplayMode::Survivor, N, true, S},     {AutoplayMode::Survivor, S, true, S},
      {AutoplayMode::Killer, N, true, K},       {AutoplayMode::Killer, K, false, S},
      {AutoplayMode::Alternate, N, true, S},    {AutoplayMode::Alternate, S, true, K},
      {AutoplayMode::Alternate, K, true, S},    {AutoplayMode::Alternate, S, false, S},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Autopilot::ChooseSide(c.mode, c.lastPlayed, c.killerUnlocked), c.expected)
        << static_cast<int>(c.mode) << " " << static_cast<int>(c.lastPlayed) << " " << c.killerUnlocked;
  }
}

}  // namespace
}  // namespace stonewall::app
