#pragma once
#include "game/ui/result/ResultScreen.h"

namespace stonewall {

// Shown when the player's side has lost; its button plays the same level again.
// The stats and button blocks each pop in from nothing at their own moment.
class GameOverScreen final : public ResultScreen {
 public:
  GameOverScreen() : ResultScreen("_restartButton", AudioDataType::GameOver, true) {}

  void OnRestartButtonPressed() { LeaveScreen(); }
};

}  // namespace stonewall
