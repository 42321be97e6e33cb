#pragma once
#include "game/ui/result/ResultScreen.h"

namespace stonewall {

// Shown when the player's side has won; its button goes on to the next level.
// The stats and button blocks grow from their template scale inside the panel.
class WinScreen final : public ResultScreen {
 public:
  WinScreen() : ResultScreen("_continueButton", AudioDataType::Win, false) {}

  void OnContinueButtonPressed() { LeaveScreen(); }
};

}  // namespace stonewall
