#pragma once
#include "game/flow/IService.h"
#include "platform/core/Ref.h"

namespace stonewall {

class LevelBootstrap;
class Level;

// The level scene that is loaded and initialised: its bootstrap and its match.
class LevelInfoProvider : public IService {
 public:
  // Null before the first level has been loaded (and after its scene is gone).
  LevelBootstrap* CurrentLevelBootstrap() const;
  Level* CurrentLevel() const;

  void SetCurrentLevelBootstrap(LevelBootstrap& levelBootstrap);

 private:
  engine::Ref<LevelBootstrap> _currentLevelBootstrap;
};

}  // namespace stonewall
