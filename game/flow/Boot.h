#pragma once
#include <memory>

#include "game/flow/ICoroutineRunner.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace korva {
class FrameworkInstance;
}

namespace stonewall {

class Game;

// The game's entry point in the boot scene: starts the framework, builds the
// game, lives across level loads as the routine runner, and saves an
// interrupted match when the application loses focus.
class Boot : public engine::Behaviour, public ICoroutineRunner {
 public:
  Boot();
  ~Boot() override;

  void Visit(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;

  engine::RoutineHandle StartCoroutine(engine::Routine routine) override;
  void DestroyGameObject(engine::GameObject& object);

  stonewall::Game* Game() const { return _game.get(); }

 private:
  engine::Ref<korva::FrameworkInstance> _frameworkInstance;
  std::unique_ptr<stonewall::Game> _game;
};

}  // namespace stonewall
