/*
 * Boots the game at a given screen size, enters a survivor match and, frame by frame, projects the
 * player into screen space to compare it with the rectangles of the start countdown's ring and
 * caption. The same test body runs for both orientations.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/characters/IPlayer.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/match/Level.h"
#include "game/match/VisualTimer.h"
#include "game/support/GameHarness.h"
#include "game/ui/gameplay/GameplayScreen.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {
namespace {

// The real game, portrait and landscape: through the whole start countdown the
// ring and its caption stay clear of the player's character and its label.
class CountdownPlacementTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    // The size is set before Start, so the game boots and lays out its screens in the orientation
    // under test.
    engine::Screen::width = GetParam().x;
    engine::Screen::height = GetParam().y;
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":4,"LevelCount":7})");
    game.Start();
    level = Services::Container().Single<LevelInfoProvider>()->CurrentLevel();
    ASSERT_NE(level, nullptr);
  }
  void TearDown() override {
    // The screen size is static and outlives the test, so it is put back to portrait for whatever
    // runs next.
    engine::Screen::width = 540;
    engine::Screen::height = 960;
  }

  // Inside stonewall, plain testing means stonewall::testing; GoogleTest's namespace needs the
  // leading colons.
  testing::GameHarness game;
  Level* level = nullptr;
};

TEST_P(CountdownPlacementTest, TheStartCountdownNeverSitsOnThePlayer) {
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  GameplayScreen* screen = level->Screen();
  ASSERT_NE(screen, nullptr);
  VisualTimer* timer = screen->StartTimer();
  ASSERT_NE(timer, nullptr);
  auto* ring = timer->gameObject().GetComponent<engine::RectTransform>();
  auto* caption = timer->transform().Find("Gauge/Caption");
  ASSERT_NE(caption, nullptr);
  int checked = 0;
  // Stops after 480 frames, or sooner if LevelStarted() turns false.
  for (int frame = 0; frame < 60 * 8 && level->LevelStarted(); ++frame) {
    game.Frames(1);
    // Frames with the gauge hidden are passed over and do not add to the count checked at the end.
    if (!timer->transform().Find("Gauge")->gameObject().activeInHierarchy()) continue;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The character and the label over it: from its feet to two units up.
    const glm::vec3 feet = camera->WorldToScreenPoint(level->Player()->GetTransform().position());
    const glm::vec3 head = camera->WorldToScreenPoint(level->Player()->GetTransform().position() + glm::vec3(0, 2.5f, 0));
    for (const engine::Rect& covered :
         {ring->screenRect(), caption->gameObject().GetComponent<engine::RectTransform>()->screenRect()}) {
      // The vertical spans must meet and the feet must lie within 30 pixels of the rectangle's
      // sides. For a rectangle at 220,700 of 100x100, a player at x 200 spanning y 650 to 720
      // overlaps: 200 is within 190 to 350, and 720 reaches past 700.
      const bool overlaps = std::max(feet.y, head.y) >= covered.y && std::min(feet.y, head.y) <= covered.y + covered.height &&
                            feet.x >= covered.x - 30.0f && feet.x <= covered.x + covered.width + 30.0f;
      EXPECT_FALSE(overlaps) << "frame " << frame << ": player at " << feet.x << "," << feet.y << " to " << head.y
                             << " under " << covered.x << "," << covered.y << " " << covered.width << "x"
                             << covered.height;
      // One report is enough; going on would repeat the failure for each following frame.
      if (overlaps) return;
    }
    ++checked;
  }
  // Without this the test would pass even if the gauge never appeared and nothing was compared.
  EXPECT_GT(checked, 60) << "the countdown was seen";
}

INSTANTIATE_TEST_SUITE_P(Screens, CountdownPlacementTest, ::testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

}  // namespace
}  // namespace stonewall
