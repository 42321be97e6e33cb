#include "app/MatchCounter.h"

#include "game/flow/GameStateMachine.h"

namespace stonewall::app {

MatchCounter::MatchCounter() { GameStateMachine::OnStateEntered.Subscribe(this, &MatchCounter::StateEntered); }

MatchCounter::~MatchCounter() { GameStateMachine::OnStateEntered.Unsubscribe(this, &MatchCounter::StateEntered); }

void MatchCounter::StateEntered(const std::string& state) {
  if (state == "WinState" || state == "GameOverState") ++count_;
}

}  // namespace stonewall::app
