/*
 * Loads the saved progress before entering LoadLevelState, which picks its scene from the level
 * number in it.
 */
#include "game/flow/states/CheckProgressState.h"

#include "game/data/SavedDataProvider.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/Services.h"
#include "game/flow/states/LoadLevelState.h"

namespace stonewall {

void CheckProgressState::Enter() {
  if (!_savedDataProvider) _savedDataProvider = Services::Container().Single<SavedDataProvider>();
  _savedDataProvider->LoadProgress();
  _stateMachine->Enter<LoadLevelState>();
}

}  // namespace stonewall
