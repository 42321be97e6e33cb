/*
 * Creates the scene loader ahead of the state machine that borrows it, then enters BootstrapState,
 * all within the constructor.
 */
#include "game/flow/Game.h"

#include "game/flow/Services.h"
#include "game/flow/states/BootstrapState.h"

namespace stonewall {

Game::Game(ICoroutineRunner& coroutineRunner) : _sceneLoader(std::make_unique<SceneLoader>(coroutineRunner)) {
  Services& services = Services::Container();
  _stateMachine = std::make_unique<GameStateMachine>(services, *_sceneLoader, coroutineRunner);
  _stateMachine->Enter<BootstrapState>();
}

}  // namespace stonewall
