/*
 * Builds a fresh engine over the content in the source tree, boots the game by loading scene 0,
 * and steps it by hand at 1/60 s a frame. Process-wide state is reset before the engine is set up,
 * and part of it again after the engine is gone, so tests can follow one another in one process.
 */
#include "BuildPaths.h"

#include "game/support/GameHarness.h"

#include "framework/access/KorvaFW.h"
#include "game/flow/Boot.h"
#include "game/flow/Game.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/SocialPlatformSdk.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/content/ResourceStore.h"
#include "platform/physics/PhysicsContent.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall::testing {

GameHarness::GameHarness() : engine_(std::make_unique<engine::Engine>()) {
  engine::PlayerPrefs::UseStore(nullptr);
  korva::KorvaFW::Reset();
  SocialPlatformSdk::ResetForTests();
  auto& store = engine_->Module<engine::ResourceStore>();
  // The root comes first: the physics settings and the scenes below both come out of this store.
  store.SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
  engine::LoadPhysicsSettings(store);
  store.InstallScenes(engine_->scenes());
  stateEntered_ = GameStateMachine::OnStateEntered.Listen(this, &GameHarness::StateEntered);
  sceneLoaded_ = engine_->scenes().sceneLoaded.Listen(this, &GameHarness::SceneLoaded);
}

GameHarness::~GameHarness() {
  // Cancelled while the engine still exists, so states entered during its teardown are not
  // recorded.
  stateEntered_.Cancel();
  engine_.reset();
  korva::KorvaFW::Reset();
  engine::PlayerPrefs::UseStore(nullptr);
}

void GameHarness::Start(int frames) {
  engine_->scenes().LoadSceneAsync(0);
  engine_->scenes().CompletePending();
  Frames(frames);
}

void GameHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_->Tick(1.0f / 60.0f);
}

// Dereferenced unchecked, so call it after Start has loaded the boot scene.
Boot& GameHarness::boot() const { return *engine_->FindObjectOfType<Boot>(); }

GameStateMachine& GameHarness::stateMachine() const { return boot().Game()->StateMachine(); }

std::vector<std::string> GameHarness::analytics() const {
  std::vector<std::string> lines;
  auto& client = engine_->Module<engine::AnalyticsClient>();
  for (const auto& event : client.flushedInMemory()) lines.push_back(engine::AnalyticsClient::ToJsonLine(event));
  return lines;
}

}  // namespace stonewall::testing
