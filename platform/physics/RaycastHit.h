#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;

// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // world position of the hit
  glm::vec3 normal{0.0f};  // surface normal there, unit length
  float distance = 0.0f;   // from the ray's origin
};

}  // namespace engine
