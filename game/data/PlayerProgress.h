#pragma once
#include <cstdint>

#include "platform/content/FieldVisitor.h"

namespace stonewall {

// Money and level counters, stored under "PlayerProgress".
struct PlayerProgress {
  std::int32_t Money = 0;
  std::int32_t LevelNumber = 1;  // the level to be played next
  std::int32_t LevelCount = 1;   // 1 plus the matches finished with a win or a loss

  void Visit(engine::FieldVisitor& v) {
    v.Field("Money", Money);
    v.Field("LevelNumber", LevelNumber);
    v.Field("LevelCount", LevelCount);
  }
};

}  // namespace stonewall
