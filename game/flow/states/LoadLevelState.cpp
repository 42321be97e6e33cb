/*
 * Turns the saved level number into a scene, loads it and prepares the match in it. LoadLevel
 * clears what the last level left, reports to analytics and starts the load, which finishes frames
 * later in LevelLoaded. That connects the scene's bootstrap to the services, empties the pools and
 * enters StartScreenState. The debug handlers at the end change the progress where needed and then
 * enter this state again.
 */
#include "game/flow/states/LoadLevelState.h"

#include <string>

#include "framework/access/KorvaFW.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/debug/DebugSystem.h"
#include "framework/events/CallbackSystem.h"
#include "game/data/Counter.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "game/flow/GameFactory.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/states/StartScreenState.h"
#include "game/match/LevelBootstrap.h"
#include "platform/core/Engine.h"
#include "platform/random/RandomGenerator.h"

namespace stonewall {

LoadLevelState::LoadLevelState(GameStateMachine& stateMachine, SavedDataProvider& savedDataProvider,
                               GameFactory& gameFactory, FXFactory& fxFactory, SceneLoader& sceneLoader,
                               LevelInfoProvider& levelInfo, UIFactory& uiFactory, Wallet& wallet,
                               ResourceProvider& resourceProvider, ICoroutineRunner& coroutineRunner)
    : _stateMachine(&stateMachine),
      _savedDataProvider(&savedDataProvider),
      _gameFactory(&gameFactory),
      _fxFactory(&fxFactory),
      _sceneLoader(&sceneLoader),
      _levelInfo(&levelInfo),
      _uiFactory(&uiFactory),
      _wallet(&wallet),
      _resourceProvider(&resourceProvider),
      _coroutineRunner(&coroutineRunner) {
  // The debug system must already exist when the state machine is built, as it is used right here.
  korva::DebugSystem* debug = korva::KorvaFW::DebugSystem();
  _debugSubscriptions[0] = debug->ListenOnDebugNextLevel(engine::Handler<>(this, &LoadLevelState::NextLevel));
  _debugSubscriptions[1] = debug->ListenOnDebugPreviosLevel(engine::Handler<>(this, &LoadLevelState::PreviousLevel));
  _debugSubscriptions[2] = debug->ListenOnDebugRestartLevel(engine::Handler<>(this, &LoadLevelState::RestartLevel));
  _debugSubscriptions[3] = debug->ListenOnDebugResetGame(engine::Handler<>(this, &LoadLevelState::ResetGame));
}

// With 6 scenes in the build, levels 1 to 5 use the scene of their own number, while level 6 and
// up draw one from 1 to 4.
int LoadLevelState::ChooseSceneNumber(int levelNumber, int sceneCount, bool& random) {
  if (levelNumber <= sceneCount - 1) return levelNumber;
  // Past the last scene: the same level number always gives the same scene,
  // and the last scene is never drawn.
  engine::RandomGenerator generator(levelNumber);
  random = true;
  return generator.Range(1, sceneCount - 1);
}

void LoadLevelState::LoadLevel() {
  ResetAll();
  // Fetched anew on each load, not kept, so records replaced by StartFresh are picked up.
  PlayerProgress& progress = *_savedDataProvider->PlayerProgress();
  const int sceneCount = engine::Engine::Current().scenes().sceneCountInBuildSettings();
  // Chosen before the analytics calls, because they send the random flag that this sets.
  const int sceneNumber = ChooseSceneNumber(progress.LevelNumber, sceneCount, _randomLevel);

  korva::AnalyticsManager& analytics = *korva::KorvaFW::AnalyticsManager();
  OneTimeActions& actions = *_savedDataProvider->OneTimeActions();
  // The flag stands for a level cut short earlier: its finish is sent before the new start, so the
  // two events stay in order.
  if (actions.GameClosed) {
    analytics.SendAppmetricaLevelFinish(progress.LevelNumber, progress.LevelCount, _randomLevel,
                                        korva::LevelFinishResult::game_closed);
    actions.GameClosed = false;
    // Saved at once, so that the next launch does not report the same finish again.
    _savedDataProvider->SaveProgress();
  }
  analytics.SendAppmetricaLevelStart(progress.LevelNumber, progress.LevelCount, _randomLevel);

  // The callback holds this state's address, so the state must outlive the load. If the engine
  // refuses the scene, the callback never runs and the flow stays here.
  _sceneLoader->LoadLevel(_levelKey + std::to_string(sceneNumber), [this] { LevelLoaded(); });
}

void LoadLevelState::ResetAll() {
  korva::KorvaFW::CallbackSystem()->ResetEvents();
  _wallet->ResetMoneyEarnedAtCurrentSession();
}

// Runs once the new scene is loaded. Without a bootstrap in it nothing is recorded and the start
// screen is not entered.
void LoadLevelState::LevelLoaded() {
  engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
  LevelBootstrap* bootstrap = scene ? scene->FindComponent<LevelBootstrap>(true) : nullptr;
  if (!bootstrap) return;
  bootstrap->Initialize(*_stateMachine, *_gameFactory, *_uiFactory, *_resourceProvider, *_coroutineRunner);
  // Recorded only after Initialize, so other code never gets this level's bootstrap half set up
  // from the provider.
  _levelInfo->SetCurrentLevelBootstrap(*bootstrap);
  // The pools must be emptied before GameLoopState fills them for the match, or they would still
  // list objects of the replaced scene.
  _gameFactory->ResetPools();
  _fxFactory->ResetPools();
  _stateMachine->Enter<StartScreenState>();
}

// Changes the record in place through the reference, so the save that follows writes the new
// number: 7 becomes 8, and the reload then picks the scene for 8.
void LoadLevelState::NextLevel() {
  std::int32_t& levelNumber = _savedDataProvider->PlayerProgress()->LevelNumber;
  levelNumber = SaturatingAdd(levelNumber, 1);
  _savedDataProvider->SaveProgress();
  _stateMachine->Enter<LoadLevelState>();
}

void LoadLevelState::PreviousLevel() {
  // Level 1 is the first there is: going back from it replays it.
  int& levelNumber = _savedDataProvider->PlayerProgress()->LevelNumber;
  if (levelNumber > 1) --levelNumber;
  _savedDataProvider->SaveProgress();
  _stateMachine->Enter<LoadLevelState>();
}

// The progress is left alone, so the same level number leads to the same scene, even for a drawn
// one.
void LoadLevelState::RestartLevel() { _stateMachine->Enter<LoadLevelState>(); }

void LoadLevelState::ResetGame() {
  // Told before the store is emptied: fresh records in memory now, so that the
  // next save cannot write the old progress back.
  _savedDataProvider->StartFresh();
  _stateMachine->Enter<LoadLevelState>();
}

}  // namespace stonewall
