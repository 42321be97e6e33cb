#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/data/CharacterType.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace stonewall {

class GameStateMachine;
class UIFactory;
class ICoroutineRunner;
class CameraSwitcher;
class KillerTargetUpdater;
class GameplayScreen;
class IPlayer;
class KillerBot;
class SurvivorBot;

// The match of one level scene: pretend matchmaking, the survivors' head start,
// the survive countdown, and the first of the three endings.
class Level {
 public:
  static constexpr float kMatchMakingSeconds = 2.0f;

  Level(GameStateMachine& stateMachine, UIFactory& uiFactory, CameraSwitcher* cameraSwitcher,
        KillerTargetUpdater* killerTargetUpdater, ICoroutineRunner& coroutineRunner, float startTimer,
        float surviveTimer);
  ~Level();
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  // Raised once a match: the survivors are free and the camera follows the player.
  engine::HandlerList<> OnLevelStart;

  // True from StartLevel until the match ends.
  bool LevelStarted() const { return _levelStarted; }
  float StartTimer() const { return _startTimer; }
  float SurviveTimer() const { return _surviveTimer; }
  CharacterType PlayerType() const { return _playerType; }
  CharacterType WinnerType() const { return _winnerType; }
  IPlayer* Player() const { return _player; }
  GameplayScreen* Screen() const;
  const std::vector<KillerBot*>& KillerBots() const { return _killerBots; }
  // Dead survivor bots stay in the list.
  const std::vector<SurvivorBot*>& SurvivorBots() const { return _survivorBots; }

  void SetPlayer(IPlayer& player, CharacterType playerType);
  void AddKillerBot(KillerBot& bot);
  void RemoveKillerBot(KillerBot& bot);
  void AddSurvivorBot(SurvivorBot& bot);
  void RemoveSurvivorBot(SurvivorBot& bot);

  // Creates the gameplay screen and starts the matchmaking.
  void StartLevel();
  void OnMatchMakingComplete();
  // The player survivor has died: the killers win.
  void PlayerDeath();

 private:
  void EndLevel();
  void SurviveTimeOut();
  void SurvivorsAreOver();
  engine::Routine MatchMakingRoutine(std::function<void()> onComplete);
  void ActivateSurvivors();
  void ActivateKillers();
  void ActivateKillersWithDelay();
  void OnStartTimerOut();
  void DeactivateBots();
  void CreateGameplayScreen();

  GameStateMachine* _stateMachine;
  UIFactory* _uiFactory;
  engine::Ref<CameraSwitcher> _cameraSwitcher;
  engine::Ref<KillerTargetUpdater> _killerTargetUpdater;
  ICoroutineRunner* _coroutineRunner;
  float _startTimer;
  float _surviveTimer;
  bool _levelStarted = false;
  std::vector<KillerBot*> _killerBots;
  std::vector<SurvivorBot*> _survivorBots;
  engine::Ref<GameplayScreen> _gameplayScreen;
  IPlayer* _player = nullptr;
  CharacterType _playerType = CharacterType::None;
  CharacterType _winnerType = CharacterType::None;
  // Read by the matchmaking routine, which runs on an object that outlives the match.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  engine::Subscription _survivorsAreOver;
  engine::Subscription _startTimeOut;
  engine::Subscription _surviveTimeOut;
};

}  // namespace stonewall
