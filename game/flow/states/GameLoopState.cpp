#include "game/flow/states/GameLoopState.h"

#include "game/flow/FXFactory.h"
#include "game/flow/GameFactory.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/match/Level.h"

namespace stonewall {

void GameLoopState::Enter() {
  // Copies made now, while the matchmaking screen shows, are not made in play.
  _gameFactory->FillPoolsForMatch();
  _fxFactory->FillPoolsForMatch();
  if (Level* level = _levelInfo->CurrentLevel()) level->StartLevel();
}

}  // namespace stonewall
