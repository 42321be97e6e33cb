#pragma once
#include <cstdint>

namespace stonewall {

// The side of a participant.
enum class CharacterType : std::int32_t { Killer = 0, Survivor = 1, None = 2 };

}  // namespace stonewall
