/*
 * Gives a fresh bot facing +X a camera at a set offset, calls TurnToCamera and compares the
 * forward vector it ends with. The cases show that the camera's height plays no part and that a
 * camera with no horizontal offset leaves the facing as it was.
 */
#include <gtest/gtest.h>

#include "game/characters/BotWin.h"
#include "game/support/ArenaFixture.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace stonewall::testing {
namespace {

using BotWinTest = ArenaTest;

TEST_F(BotWinTest, FacesTheCameraAlongTheGroundOnly) {
  struct Case {
    const char* name;
    glm::vec3 camera;  // from the bot
    glm::vec3 forward;
  };
  // In the second case (-3, -2, -3) loses its height and becomes (-3, 0, -3), which scaled to
  // length one is -0.7071 on X and Z.
  const Case cases[] = {
      {"ahead and high above", {0, 10, 5}, {0, 0, 1}},
      {"behind to the left, below", {-3, -2, -3}, {-0.70710678f, 0, -0.70710678f}},
      {"straight above: unchanged", {0, 8, 0}, {1, 0, 0}},
  };
  engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& bot = engine::GameObject::Create("Bot");
    bot.transform().SetPosition(At(0, 0, 0));
    bot.transform().SetRotation(engine::LookRotation({1, 0, 0}));
    cameraObject.transform().SetPosition(At(0, 0, 0) + c.camera);
    TurnToCamera(bot.transform(), &camera);
    const glm::vec3 forward = bot.transform().forward();
    EXPECT_NEAR(forward.x, c.forward.x, 1e-4f);
    EXPECT_NEAR(forward.y, c.forward.y, 1e-4f);
    EXPECT_NEAR(forward.z, c.forward.z, 1e-4f);
  }
}

}  // namespace
}  // namespace stonewall::testing
