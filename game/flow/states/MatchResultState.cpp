/*
 * Books a finished match and then shows the screen for its outcome. Both Enter methods go through
 * BookResult, which updates the saved progress, saves it and sends the report before the screen is
 * created.
 */
#include "game/flow/states/MatchResultState.h"

#include "framework/access/KorvaFW.h"
#include "framework/analytics/AnalyticsManager.h"
#include "game/data/Counter.h"
#include "game/data/SavedDataProvider.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/UIFactory.h"
#include "game/flow/states/LoadLevelState.h"
#include "game/ui/result/GameOverScreen.h"
#include "game/ui/result/WinScreen.h"

namespace stonewall {

void MatchResultState::BookResult(korva::LevelFinishResult result) {
  PlayerProgress& progress = *_savedDataProvider->PlayerProgress();
  // The number rises before the report is sent, so a win on level 4 is saved and reported as 5,
  // while a loss stays at 4.
  if (result == korva::LevelFinishResult::win) progress.LevelNumber = SaturatingAdd(progress.LevelNumber, 1);
  progress.LevelCount = SaturatingAdd(progress.LevelCount, 1);
  _savedDataProvider->SaveProgress();
  const bool randomLevel = _stateMachine->GetState<LoadLevelState>().RandomLevel();
  korva::KorvaFW::AnalyticsManager()->SendAppmetricaLevelFinish(progress.LevelNumber, progress.LevelCount,
                                                                randomLevel, result);
}

void WinState::Enter() {
  SendLevelWinEvent();
  _uiFactory->CreateWinScreen().PlayStartAnimation();
}

void GameOverState::Enter() {
  SendLevelLoseEvent();
  _uiFactory->CreateGameOverScreen().PlayStartAnimation();
}

}  // namespace stonewall
