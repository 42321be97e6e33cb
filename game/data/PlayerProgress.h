#pragma once
#include <cstdint>

namespace stonewall {

// Money and level counters, stored under "PlayerProgress".
struct PlayerProgress {
  std::int32_t Money = 0;
  std::int32_t LevelNumber = 1;  // the level to be played next
  std::int32_t LevelCount = 1;   // 1 plus the matches finished with a win or a loss

  template <typename V>
  void VisitFields(V& v) {
    v("Money", Money);
    v("LevelNumber", LevelNumber);
    v("LevelCount", LevelCount);
  }
};

}  // namespace stonewall
