#pragma once
#include <glm/glm.hpp>

namespace engine {
class RandomGenerator;
}

namespace stonewall::app::novice {

// Whether the picture shows a wall, crate or building within `distance` along
// `direction` (ground plane) from `self`.
bool Blocked(const glm::vec3& self, glm::vec2 direction, float distance);

// The way a person runs who sees a wall ahead and turns off it, without looking
// for a path: `wanted` if it is open, else the nearest open turn off it (either
// side, up to well past a right angle), else `wanted` all the same.
glm::vec2 OpenWay(const glm::vec3& self, glm::vec2 wanted, float lookAhead);

// `direction` turned by `degrees` (positive: anticlockwise in the ground plane).
glm::vec2 Turned(glm::vec2 direction, float degrees);

// A thumb's error: a few degrees either way.
float ThumbError(engine::RandomGenerator& random);

}  // namespace stonewall::app::novice
