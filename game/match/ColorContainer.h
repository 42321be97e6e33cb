#pragma once
#include <glm/vec4.hpp>

namespace stonewall {

// The fixed colours of the badges and the cracks: red, green, blue, opacity, each 0 to 1.
struct ColorContainer {
  ColorContainer() = delete;

  // Opaque white: what a fresh crack starts from.
  static inline const glm::vec4 WhiteWithAlpha{1.0f, 1.0f, 1.0f, 1.0f};
  // A nickname of someone playing against the player.
  static inline const glm::vec4 EnemyNickname{1.0f, 0.18f, 0.31f, 1.0f};
  // A nickname of the player's teammate.
  static inline const glm::vec4 NonEnemyNickname{0.26f, 0.96f, 0.64f, 1.0f};
};

}  // namespace stonewall
