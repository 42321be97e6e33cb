#pragma once
#include "game/data/CharacterType.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/IState.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/states/GameLoopState.h"
#include "game/match/LevelBootstrap.h"

namespace stonewall {

class GameFactory;

// Puts the player's character of one side in place of a bot, then starts the match loop.
template <CharacterType Side>
class InitializePlayerState : public IState {
 public:
  InitializePlayerState(GameStateMachine& stateMachine, GameFactory& gameFactory, LevelInfoProvider& levelInfo)
      : _gameFactory(&gameFactory), _levelInfo(&levelInfo), _stateMachine(&stateMachine) {}

  void Enter() override {
    if (LevelBootstrap* bootstrap = _levelInfo->CurrentLevelBootstrap()) bootstrap->InitializePlayer(Side);
    _stateMachine->Enter<GameLoopState>();
  }
  void Exit() override {}

 private:
  GameFactory* _gameFactory;  // kept, not used: the bootstrap creates the players
  LevelInfoProvider* _levelInfo;
  GameStateMachine* _stateMachine;
};

class InitializePlayerAsSurvivor : public InitializePlayerState<CharacterType::Survivor> {
  using InitializePlayerState::InitializePlayerState;
};
class InitializePlayerAsKiller : public InitializePlayerState<CharacterType::Killer> {
  using InitializePlayerState::InitializePlayerState;
};

}  // namespace stonewall
