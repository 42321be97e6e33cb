#pragma once
#include <cstdint>
#include <string>

namespace korva {

// How a level ended; the value names are what the analytics service receives.
enum class LevelFinishResult : std::int32_t {
  win = 0,
  lose = 1,
  game_closed = 2,
};

std::string ToString(LevelFinishResult result);

}  // namespace korva
