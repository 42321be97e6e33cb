#pragma once
#include <cstdint>

namespace stonewall {

// The role a level's virtual camera plays.
enum class CameraType : std::int32_t {
  StartScreen = 0,  // frames the level before the match
  Follow = 1,       // follows the player during the match
};

}  // namespace stonewall
