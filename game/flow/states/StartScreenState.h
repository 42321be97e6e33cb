#pragma once
#include "game/flow/IState.h"

namespace stonewall {

class GameStateMachine;
class UIFactory;

// The start screen over the loaded level: pick a side or open the shop.
class StartScreenState : public IState {
 public:
  StartScreenState(GameStateMachine& stateMachine, UIFactory& uiFactory)
      : _uiFactory(&uiFactory), _stateMachine(&stateMachine) {}

  void Enter() override {}
  void Exit() override {}

 private:
  UIFactory* _uiFactory;
  GameStateMachine* _stateMachine;
};

}  // namespace stonewall
