#include <gtest/gtest.h>

#include "game/flow/GameStateMachine.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/flow/states/MatchResultState.h"
#include "game/support/GameHarness.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Sprite.h"

namespace stonewall {
namespace {

// Nothing draws without a window, so no picture's pixels are decoded: the
// pictures are known by their size alone.
TEST(HeadlessPicturesTest, AHeadlessRunThroughStartMatchAndResultDecodesNoPicture) {
  testing::GameHarness game;
  game.Start();
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  game.Frames(120);
  game.stateMachine().Enter<WinState>();
  game.Frames(30);
  engine::ResourceStore& store = game.engine().Module<engine::ResourceStore>();
  const auto sprites = store.LoadAll<engine::Sprite>("Sprites");
  ASSERT_GT(sprites.size(), 50u);
  int sized = 0;
  for (const auto& sprite : sprites) {
    EXPECT_FALSE(sprite->holdsPixels()) << sprite->path();
    sized += sprite->width > 0 && sprite->height > 0;
  }
  EXPECT_EQ(sized, static_cast<int>(sprites.size()));
}

}  // namespace
}  // namespace stonewall
