#pragma once
#include "game/flow/IState.h"

namespace stonewall {

class LevelInfoProvider;

// The match: starts it and waits for the level to end it.
class GameLoopState : public IState {
 public:
  explicit GameLoopState(LevelInfoProvider& levelInfo) : _levelInfo(&levelInfo) {}

  void Enter() override;
  void Exit() override {}

 private:
  LevelInfoProvider* _levelInfo;
};

}  // namespace stonewall
