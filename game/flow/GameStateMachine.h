#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "game/flow/IState.h"
#include "platform/core/HandlerList.h"
#include "platform/core/TypeName.h"

namespace stonewall {

class Services;
class SceneLoader;
class ICoroutineRunner;

// The whole flow of the game as one state machine with one object per state.
// Building it registers every service (through the bootstrap state).
class GameStateMachine {
 public:
  GameStateMachine(Services& services, SceneLoader& sceneLoader, ICoroutineRunner& coroutineRunner);
  ~GameStateMachine();
  GameStateMachine(const GameStateMachine&) = delete;
  GameStateMachine& operator=(const GameStateMachine&) = delete;

  // Exits the current state, records the new one, then enters it (so nested
  // transitions from inside Enter work).
  template <typename TState>
  void Enter() {
    if (_currentState) _currentState->Exit();
    IState* next = &GetState<TState>();
    _currentState = next;
    OnStateEntered.Invoke(engine::ShortTypeName(typeid(TState)));
    next->Enter();
  }

  template <typename TState>
  TState& GetState() {
    auto it = _states.find(std::type_index(typeid(TState)));
    if (it == _states.end()) throw std::logic_error("state not in the machine");
    return static_cast<TState&>(*it->second);
  }

  IState* CurrentState() const { return _currentState; }

  // Told the class name of each state as it is entered, before its Enter runs
  // (the start-up chain runs inside the constructor of Game, so this is static).
  static inline engine::HandlerList<const std::string&> OnStateEntered;

 private:
  std::unordered_map<std::type_index, std::unique_ptr<IState>> _states;
  IState* _currentState = nullptr;
};

}  // namespace stonewall
