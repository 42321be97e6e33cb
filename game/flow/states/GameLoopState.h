#pragma once
#include "game/flow/IState.h"

namespace stonewall {

class FXFactory;
class GameFactory;
class LevelInfoProvider;

// The match: fills the pools for it, starts it and waits for the level to end it.
class GameLoopState : public IState {
 public:
  GameLoopState(LevelInfoProvider& levelInfo, GameFactory& gameFactory, FXFactory& fxFactory)
      : _levelInfo(&levelInfo), _gameFactory(&gameFactory), _fxFactory(&fxFactory) {}

  void Enter() override;
  void Exit() override {}

 private:
  LevelInfoProvider* _levelInfo;
  GameFactory* _gameFactory;
  FXFactory* _fxFactory;
};

}  // namespace stonewall
