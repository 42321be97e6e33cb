#pragma once
#include <memory>

#include "game/flow/GameStateMachine.h"
#include "game/flow/SceneLoader.h"

namespace stonewall {

class ICoroutineRunner;

// The game's root: the scene loader and the state machine, walked into the first level load.
class Game {
 public:
  explicit Game(ICoroutineRunner& coroutineRunner);

  GameStateMachine& StateMachine() { return *_stateMachine; }

 private:
  std::unique_ptr<SceneLoader> _sceneLoader;
  std::unique_ptr<GameStateMachine> _stateMachine;
};

}  // namespace stonewall
