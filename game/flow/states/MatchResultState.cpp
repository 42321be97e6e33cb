#include "game/flow/states/MatchResultState.h"

#include "framework/access/KorvaFW.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/data/SavedDataProvider.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/states/LoadLevelState.h"

namespace stonewall {

void MatchResultState::BookResult(korva::LevelFinishResult result) {
  PlayerProgress& progress = *_savedDataProvider->PlayerProgress();
  if (result == korva::LevelFinishResult::win) ++progress.LevelNumber;
  ++progress.LevelCount;
  _savedDataProvider->SaveProgress();
  const bool randomLevel = _stateMachine->GetState<LoadLevelState>().RandomLevel();
  korva::KorvaFW::AnalyticsManager()->SendAppmetricaLevelFinish(progress.LevelNumber, progress.LevelCount,
                                                                randomLevel, result);
}

}  // namespace stonewall
