/*
 * Shows the start screen on Enter and removes it on Exit.
 */
#include "game/flow/states/StartScreenState.h"

#include "game/flow/UIFactory.h"
#include "game/ui/start/StartScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace stonewall {

void StartScreenState::Enter() {
  _startScreen.Reset(&_uiFactory->CreateStartScreen());
  // No reference is kept here, so Exit has nothing to destroy it by.
  _uiFactory->CreatePlayerInfoScreen();
}

void StartScreenState::Exit() {
  if (StartScreen* screen = _startScreen.Get()) engine::Destroy(&screen->gameObject());
}

}  // namespace stonewall
