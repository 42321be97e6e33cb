#pragma once
#include "game/flow/IState.h"
#include "platform/core/Ref.h"

namespace stonewall {

class GameStateMachine;
class UIFactory;
class StartScreen;

// The start screen over the loaded level: pick a side or open the shop.
class StartScreenState : public IState {
 public:
  StartScreenState(GameStateMachine& stateMachine, UIFactory& uiFactory)
      : _uiFactory(&uiFactory), _stateMachine(&stateMachine) {}

  // Creates the start screen and a fresh player information screen.
  void Enter() override;
  // Destroys the start screen; the player information screen stays.
  void Exit() override;

  StartScreen* Screen() const { return _startScreen.Get(); }

 private:
  UIFactory* _uiFactory;
  GameStateMachine* _stateMachine;
  engine::Ref<StartScreen> _startScreen;
};

}  // namespace stonewall
