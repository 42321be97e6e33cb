#include "game/match/Level.h"

#include "game/flow/GameStateMachine.h"
#include "game/flow/states/MatchResultState.h"

namespace stonewall {

Level::Level(GameStateMachine& stateMachine, UIFactory& uiFactory, ICoroutineRunner& coroutineRunner,
             float startTimer, float surviveTimer)
    : _stateMachine(&stateMachine),
      _uiFactory(&uiFactory),
      _coroutineRunner(&coroutineRunner),
      _startTimer(startTimer),
      _surviveTimer(surviveTimer) {}

void Level::StartLevel() { _levelStarted = true; }

void Level::PlayerDeath() {
  if (!_levelStarted) return;
  _winnerType = CharacterType::Killer;
  EndLevel();
  _stateMachine->Enter<GameOverState>();
}

void Level::EndLevel() { _levelStarted = false; }

}  // namespace stonewall
