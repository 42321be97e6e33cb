#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Subscription.h"

namespace stonewall {
class Boot;
class GameStateMachine;
}

namespace stonewall::testing {

// The real game in this process, on the real content, with the saved data in
// memory and the analytics kept in memory: boots like the binary does.
class GameHarness {
 public:
  GameHarness();
  ~GameHarness();

  // Loads the boot scene, which starts the game; then runs `frames` frames.
  void Start(int frames = 3);
  void Frames(int count);

  engine::Engine& engine() { return *engine_; }
  Boot& boot() const;
  GameStateMachine& stateMachine() const;
  const std::vector<std::string>& statesEntered() const { return states_; }
  std::vector<std::string> scenesLoaded() const { return scenes_; }
  // The analytics events sent so far, as their JSON lines.
  std::vector<std::string> analytics() const;

 private:
  void StateEntered(const std::string& state) { states_.push_back(state); }
  void SceneLoaded(engine::Scene& scene) { scenes_.push_back(scene.name()); }

  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> states_;
  std::vector<std::string> scenes_;
  engine::Subscription stateEntered_;
  engine::Subscription sceneLoaded_;
};

}  // namespace stonewall::testing
