#pragma once
#include <cstdint>

namespace stonewall {

// The key of a skin (stored as its integer value).
enum class SkinTypeId : std::int32_t {
  none = 0,
  Among_red = 1,
  Among_purple = 2,
  Among_green = 3,
  Blue = 4,
  HuggyWuggy = 5,
  Stickman = 6,
};

}  // namespace stonewall
