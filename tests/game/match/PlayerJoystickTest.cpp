/*
 * Boots the whole game through the harness and checks when the on-screen joystick can be seen and
 * used. The tests switch the state machine between screens and matches, run frames, and probe the
 * stick in two ways: whether it is live and shown, and what direction a scripted finger drag
 * yields. SetUp writes the saved progress before starting the game, so the level under test is
 * already chosen at boot.
 */
#include <gtest/gtest.h>

#include "framework/access/KorvaFW.h"
#include "framework/input/Joystick.h"
#include "framework/input/JoystickInputManager.h"
#include "game/characters/Survivor.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/flow/states/ShopScreenState.h"
#include "game/flow/states/StartScreenState.h"
#include "game/match/Level.h"
#include "game/support/GameHarness.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {
namespace {

// The real game at level 4: the joystick shows and steers only while the
// player's character takes its steering.
class PlayerJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":4,"LevelCount":7})");
    game.Start();
    level = Services::Container().Single<LevelInfoProvider>()->CurrentLevel();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use both
    // pointers unchecked.
    ASSERT_NE(level, nullptr);
    stick = korva::KorvaFW::JoystickInputManager()->joystick.Get();
    ASSERT_NE(stick, nullptr);
  }

  // Both must hold: the stick accepts input and its picture is active along with all its parents.
  bool Live() const { return stick->Live() && stick->background->gameObject().activeInHierarchy(); }

  // A finger's drag across the screen: what the stick made of it.
  glm::vec2 Drag() {
    // The finger goes 200 to the right at constant height, so a steering stick reads x = 1 and a
    // hidden one zero. The direction is read before the finger lifts.
    input.Down(0, {150, 700});
    input.Move(0, {350, 700});
    const glm::vec2 direction = korva::KorvaFW::JoystickInputManager()->JoystickDirection();
    input.Up(0);
    return direction;
  }

  template <typename Condition>
  bool RunUntil(Condition condition, int limit) {
    // The condition is tested before each frame and once more after the last, so success on the
    // final frame still counts.
    for (int i = 0; i < limit && !condition(); ++i) game.Frames(1);
    return condition();
  }

  testing::GameHarness game;
  Level* level = nullptr;
  korva::Joystick* stick = nullptr;
  engine::ScriptedInput input;
};

TEST_F(PlayerJoystickTest, HiddenOnTheScreensAndLiveOnlyWhileTheSurvivorRuns) {
  EXPECT_FALSE(Live()) << "start screen";
  game.stateMachine().Enter<ShopScreenState>();
  game.Frames(2);
  EXPECT_FALSE(Live()) << "shop";
  EXPECT_EQ(Drag(), glm::vec2(0.0f));
  game.stateMachine().Enter<StartScreenState>();
  game.Frames(2);

  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  game.Frames(10);
  EXPECT_FALSE(Live()) << "matchmaking";
  ASSERT_TRUE(RunUntil([&] { return Live(); }, 200)) << "live once the survivor is set free";
  EXPECT_NEAR(Drag().x, 1.0f, 1e-4f);

  auto* player = dynamic_cast<Survivor*>(level->Player());
  ASSERT_NE(player, nullptr);
  // One blow with no attacker is enough to end the match; two frames later the game is in its
  // result state.
  player->SurvivorDamageReceiver->ApplyDamage(nullptr);
  game.Frames(2);
  EXPECT_EQ(game.statesEntered().back(), "GameOverState");
  EXPECT_FALSE(Live()) << "result screen";
  EXPECT_EQ(Drag(), glm::vec2(0.0f));
}

TEST_F(PlayerJoystickTest, TheKillersStickComesAliveWithTheKiller) {
  game.stateMachine().Enter<InitializePlayerAsKiller>();
  ASSERT_TRUE(RunUntil([&] { return level->Screen() != nullptr && !level->KillerBots().empty(); }, 10));
  // Through matchmaking and the survivors' head start the killer waits, stick hidden.
  game.Frames(150);
  EXPECT_FALSE(Live());
  // Only an upper bound for the wait, with a tenth to spare: a 3 s start timer would allow (2 + 3)
  // * 60 * 1.1 = 330 frames.
  const int headStart = static_cast<int>((2.0f + level->StartTimer()) * 60.0f * 1.1f);
  ASSERT_TRUE(RunUntil([&] { return Live(); }, headStart));
  EXPECT_NEAR(Drag().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace stonewall
