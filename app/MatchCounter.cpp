/*
 * Adds one to a count for each result state entered; GameSession compares it with the match limit
 * after each tick.
 */
#include "app/MatchCounter.h"

#include "game/flow/GameStateMachine.h"

namespace stonewall::app {

MatchCounter::MatchCounter()
    : subscription_(GameStateMachine::OnStateEntered.Listen(this, &MatchCounter::StateEntered)) {}

void MatchCounter::StateEntered(const std::string& state) {
  if (state == "WinState" || state == "GameOverState") ++count_;
}

}  // namespace stonewall::app
