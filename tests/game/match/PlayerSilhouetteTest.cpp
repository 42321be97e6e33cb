#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>
#include <limits>
#include <string>

#include "game/flow/GameStateMachine.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/support/GameHarness.h"
#include "platform/app/WindowSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePixels.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SilhouetteRenderer.h"

namespace stonewall::testing {
namespace {

// The real game at a level with pillars, drawn offscreen at the game's size: the
// player's character stood behind a pillar as the camera sees it shows in its
// silhouette colour over the pillar. PLAYER_SILHOUETTE_SHOT names a PNG to keep.
TEST(PlayerSilhouetteTest, ThePlayerBehindAPillarShowsThroughIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GameHarness game;
  engine::WindowSettings settings;
  settings.vsync = false;
  settings.highDpi = false;
  engine::Renderer& renderer = game.engine().Module<engine::Renderer>();
  if (!renderer.CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";
  engine::Random::InitState(1);  // the same bots in the same places every run
  engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":6,"LevelCount":1})");
  game.Start(10);
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  game.Frames(300);  // past the matchmaking, onto the follow camera

  auto* silhouette = game.engine().FindObjectOfType<engine::SilhouetteRenderer>();
  ASSERT_NE(silhouette, nullptr) << "the player's template marks its skin";
  engine::Transform& player = silhouette->transform().parent() ? *silhouette->transform().parent()
                                                               : silhouette->transform();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);

  // The pillar nearest the player, and the player moved just behind it as seen
  // from the camera (the camera may follow: placed again once it has).
  const engine::Transform* pillar = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (engine::MeshRenderer* shape : game.engine().FindObjectsOfType<engine::MeshRenderer>()) {
    if (shape->gameObject().name().rfind("Pillar", 0) != 0) continue;
    const float distance = glm::distance(shape->transform().position(), player.position());
    if (distance < nearest) {
      nearest = distance;
      pillar = &shape->transform();
    }
  }
  ASSERT_NE(pillar, nullptr) << "level 6 has pillars";
  const glm::vec3 base(pillar->position().x, 0.0f, pillar->position().z);
  for (int i = 0; i < 3; ++i) {
    glm::vec3 away = base - camera->transform().position();
    away.y = 0.0f;
    const glm::vec3 behind = base + glm::normalize(away) * 1.1f;
    if (auto* body = player.gameObject().GetComponent<engine::Rigidbody>()) {
      body->SetPosition(behind);
    } else {
      player.SetPosition(behind);
    }
    game.Frames(20);
  }

  const glm::vec3 chest = player.position() + glm::vec3(0.0f, 0.6f, 0.0f);
  const glm::vec3 screen = camera->WorldToScreenPoint(chest);
  const auto pixel = [&] {
    engine::FramePixels frame;
    EXPECT_TRUE(renderer.ReadFrame(frame));
    return glm::vec3(frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y)));
  };
  const glm::vec3 expected = glm::vec3(silhouette->color) * 255.0f;
  const glm::vec3 shown = pixel();
  if (const char* path = std::getenv("PLAYER_SILHOUETTE_SHOT")) {
    EXPECT_TRUE(renderer.SaveScreenshot(path));
  }
  EXPECT_LE(glm::distance(shown, expected), 8.0f) << "at the chest: " << shown.r << "," << shown.g << "," << shown.b;

  silhouette->SetEnabled(false);
  game.Frames(1);
  EXPECT_GT(glm::distance(pixel(), expected), 40.0f) << "without the silhouette the pillar hides the player";
}

}  // namespace
}  // namespace stonewall::testing
