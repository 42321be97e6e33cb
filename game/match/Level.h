#pragma once
#include "game/data/CharacterType.h"
#include "platform/core/HandlerList.h"

namespace stonewall {

class GameStateMachine;
class UIFactory;
class ICoroutineRunner;

// The match of one level scene.
class Level {
 public:
  Level(GameStateMachine& stateMachine, UIFactory& uiFactory, ICoroutineRunner& coroutineRunner, float startTimer,
        float surviveTimer);

  engine::HandlerList<> OnLevelStart;

  // True from StartLevel until the match ends.
  bool LevelStarted() const { return _levelStarted; }
  float StartTimer() const { return _startTimer; }
  float SurviveTimer() const { return _surviveTimer; }
  CharacterType PlayerType() const { return _playerType; }

  void SetPlayerType(CharacterType playerType) { _playerType = playerType; }
  void StartLevel();
  // The player survivor has died: the killers win.
  void PlayerDeath();
  void EndLevel();
  CharacterType WinnerType() const { return _winnerType; }

 private:
  GameStateMachine* _stateMachine;
  UIFactory* _uiFactory;
  ICoroutineRunner* _coroutineRunner;
  float _startTimer;
  float _surviveTimer;
  bool _levelStarted = false;
  CharacterType _playerType = CharacterType::None;
  CharacterType _winnerType = CharacterType::None;
};

}  // namespace stonewall
