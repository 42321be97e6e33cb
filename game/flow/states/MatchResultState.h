#pragma once
#include "framework/analytics/LevelFinishResult.h"
#include "game/flow/IState.h"

namespace stonewall {

class GameStateMachine;
class UIFactory;
class SavedDataProvider;

// Books a finished match into the saved progress, saves, and reports it.
class MatchResultState : public IState {
 public:
  MatchResultState(GameStateMachine& stateMachine, UIFactory& uiFactory, SavedDataProvider& savedDataProvider)
      : _stateMachine(&stateMachine), _uiFactory(&uiFactory), _savedDataProvider(&savedDataProvider) {}

  // Adds the level count (and the level number for a win), saves, and reports the finish.
  void BookResult(korva::LevelFinishResult result);

  GameStateMachine* _stateMachine;
  UIFactory* _uiFactory;
  SavedDataProvider* _savedDataProvider;
};

// The player's side won: the next level number comes up.
class WinState : public MatchResultState {
 public:
  using MatchResultState::MatchResultState;
  // Books and reports the win, then shows the win screen.
  void Enter() override;
  void Exit() override {}

 private:
  void SendLevelWinEvent() { BookResult(korva::LevelFinishResult::win); }
};

// The player's side lost: the same level number is played again.
class GameOverState : public MatchResultState {
 public:
  using MatchResultState::MatchResultState;
  // Books and reports the loss, then shows the game-over screen.
  void Enter() override;
  void Exit() override {}

 private:
  void SendLevelLoseEvent() { BookResult(korva::LevelFinishResult::lose); }
};

}  // namespace stonewall
