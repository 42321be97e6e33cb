#include "game/match/Level.h"

namespace stonewall {

Level::Level(GameStateMachine& stateMachine, UIFactory& uiFactory, ICoroutineRunner& coroutineRunner,
             float startTimer, float surviveTimer)
    : _stateMachine(&stateMachine),
      _uiFactory(&uiFactory),
      _coroutineRunner(&coroutineRunner),
      _startTimer(startTimer),
      _surviveTimer(surviveTimer) {}

void Level::StartLevel() { _levelStarted = true; }

}  // namespace stonewall
