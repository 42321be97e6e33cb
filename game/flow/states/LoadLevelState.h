#pragma once
#include <array>

#include "game/flow/IState.h"
#include "platform/core/Subscription.h"

namespace stonewall {

class GameStateMachine;
class SavedDataProvider;
class GameFactory;
class FXFactory;
class SceneLoader;
class LevelInfoProvider;
class UIFactory;
class Wallet;
class ResourceProvider;
class ICoroutineRunner;

// Chooses the next level scene from the saved level number, reports it and
// loads it; once it is in, initialises it and shows the start screen.
class LoadLevelState : public IState {
 public:
  static constexpr const char* _levelKey = "Level ";

  LoadLevelState(GameStateMachine& stateMachine, SavedDataProvider& savedDataProvider, GameFactory& gameFactory,
                 FXFactory& fxFactory, SceneLoader& sceneLoader, LevelInfoProvider& levelInfo, UIFactory& uiFactory,
                 Wallet& wallet, ResourceProvider& resourceProvider, ICoroutineRunner& coroutineRunner);

  void Enter() override { LoadLevel(); }
  void Exit() override {}

  // True once a level has been picked at random in this run.
  bool RandomLevel() const { return _randomLevel; }

  // The scene number for a saved level number, with `sceneCount` scenes in the build
  // (the boot scene and the levels); sets `random` when the levels have run out.
  static int ChooseSceneNumber(int levelNumber, int sceneCount, bool& random);

 private:
  void LoadLevel();
  void ResetAll();
  void LevelLoaded();
  void NextLevel();
  void PreviousLevel();
  // The debug panel's restart and reset: the same level load as any other.
  void RestartLevel();
  void ResetGame();

  bool _randomLevel = false;
  GameStateMachine* _stateMachine;
  SavedDataProvider* _savedDataProvider;
  GameFactory* _gameFactory;
  FXFactory* _fxFactory;
  SceneLoader* _sceneLoader;
  LevelInfoProvider* _levelInfo;
  UIFactory* _uiFactory;
  Wallet* _wallet;
  ResourceProvider* _resourceProvider;
  ICoroutineRunner* _coroutineRunner;
  // The debug panel's four commands.
  std::array<engine::Subscription, 4> _debugSubscriptions;
};

}  // namespace stonewall
