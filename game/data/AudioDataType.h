#pragma once
#include <cstdint>

namespace stonewall {

// The kind of a game sound: the key of the sound catalogue.
enum class AudioDataType : std::int32_t {
  Hit = 0,
  Build = 1,
  PlayerChoose = 2,
  SwitchSkin = 3,
  BuySkin = 4,
  ButtonClick = 5,
  Win = 6,
  GameOver = 7,
  AmongDead = 8,
  Pip = 9,
  PipLong = 10,
  BuildingDamage = 11,
};

}  // namespace stonewall
