/*
 * Keeps a reference to the loaded level's bootstrap and reaches the match through it, so the two
 * cannot get out of step.
 */
#include "game/flow/LevelInfoProvider.h"

#include "game/match/LevelBootstrap.h"

namespace stonewall {

LevelBootstrap* LevelInfoProvider::CurrentLevelBootstrap() const { return _currentLevelBootstrap.Get(); }

void LevelInfoProvider::SetCurrentLevelBootstrap(LevelBootstrap& levelBootstrap) {
  _currentLevelBootstrap.Reset(&levelBootstrap);
}

Level* LevelInfoProvider::CurrentLevel() const {
  LevelBootstrap* bootstrap = _currentLevelBootstrap.Get();
  return bootstrap ? bootstrap->Level() : nullptr;
}

}  // namespace stonewall
