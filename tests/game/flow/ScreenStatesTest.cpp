/*
 * Moves the running game between the start screen and the shop and counts which screens and
 * preview characters are alive after each change. Every state entry is followed by one frame
 * before the counts are taken. The tests guard against screens that pile up or stay behind when
 * their state is left.
 */
#include <gtest/gtest.h>

#include "game/characters/SkinResolver.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/states/ShopScreenState.h"
#include "game/flow/states/StartScreenState.h"
#include "game/support/GameHarness.h"
#include "game/ui/info/PlayerInfoScreen.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/start/StartScreen.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace stonewall {
namespace {

using testing::GameHarness;

// Counts the objects of one type in the whole engine, so a leftover from an earlier state is
// included.
template <typename T>
std::size_t Living(GameHarness& game) {
  return game.engine().FindObjectsOfType<T>().size();
}

TEST(ScreenStatesTest, GoingToTheShopAndBackTwiceLeavesOneStartScreenAndOnePlayerInfoScreen) {
  GameHarness game;
  game.Start();
  auto& states = game.stateMachine();
  // Held weakly: a destroyed screen reads as null, whatever reuses its address.
  engine::Ref<StartScreen> previous = states.GetState<StartScreenState>().Screen();
  ASSERT_TRUE(previous);
  // The second round starts from a start screen made by re-entering the state, not by start-up.
  for (int round = 0; round < 2; ++round) {
    states.Enter<ShopScreenState>();
    game.Frames(1);
    EXPECT_FALSE(previous) << "the start screen is destroyed on leaving its state";
    EXPECT_EQ(Living<StartScreen>(game), 0u) << "the start screen goes on leaving its state";
    EXPECT_EQ(Living<ShopScreen>(game), 1u);
    states.Enter<StartScreenState>();
    game.Frames(1);
    EXPECT_EQ(Living<ShopScreen>(game), 0u);
    EXPECT_EQ(Living<StartScreen>(game), 1u);
    EXPECT_EQ(Living<PlayerInfoScreen>(game), 1u) << "the factory replaces the previous one";
    previous = states.GetState<StartScreenState>().Screen();
    EXPECT_TRUE(previous) << "a new start screen on every entry";
  }
}

TEST(ScreenStatesTest, TheShopPreviewStandsFarFromTheLevelWhileTheShopIsOpen) {
  GameHarness game;
  game.Start();
  const auto previews = [&] {
    int count = 0;
    for (SkinResolver* resolver : game.engine().FindObjectsOfType<SkinResolver>()) {
      // Characters in the level have a SkinResolver too, so the preview is told apart by its
      // place. Exact comparison works because 500 and 0 are exact floats.
      if (resolver->transform().position() == glm::vec3(500.0f, 0.0f, 0.0f)) ++count;
    }
    return count;
  };
  game.stateMachine().Enter<ShopScreenState>();
  game.Frames(1);
  EXPECT_EQ(previews(), 1);
  game.stateMachine().Enter<StartScreenState>();
  game.Frames(1);
  EXPECT_EQ(previews(), 0);
}

}  // namespace
}  // namespace stonewall
