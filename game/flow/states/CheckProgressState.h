#pragma once
#include "game/flow/IState.h"

namespace stonewall {

class GameStateMachine;
class SavedDataProvider;

// Loads (or starts) the saved progress, then goes on to the first level load.
class CheckProgressState : public IState {
 public:
  explicit CheckProgressState(GameStateMachine& stateMachine) : _stateMachine(&stateMachine) {}

  void Enter() override;
  void Exit() override {}

 private:
  GameStateMachine* _stateMachine;
  SavedDataProvider* _savedDataProvider = nullptr;  // looked up on first use
};

}  // namespace stonewall
