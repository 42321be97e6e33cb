#include "game/flow/states/GameLoopState.h"

#include "game/flow/LevelInfoProvider.h"
#include "game/match/Level.h"

namespace stonewall {

void GameLoopState::Enter() {
  if (Level* level = _levelInfo->CurrentLevel()) level->StartLevel();
}

}  // namespace stonewall
