#pragma once
#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch, as the receiving side sees it.
struct ContactPoint {
  glm::vec3 point{0.0f};    // world position, midway between the two surfaces
  glm::vec3 normal{0.0f};   // points from the other collider towards this one
  float separation = 0.0f;  // negative while the two overlap
};

// What OnCollisionEnter and OnCollisionExit tell a component about the other side.
struct Collision {
  static constexpr int MaxContacts = 4;

  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its attached body, null for a static collider
  GameObject* gameObject = nullptr;  // its object
  Transform* transform = nullptr;
  Collider* thisCollider = nullptr;  // the receiving side's own collider
  // The other's velocity minus this one's as the step began: the impact (zero on exit).
  glm::vec3 relativeVelocity{0.0f};
  int contactCount = 0;  // zero on exit
  std::array<ContactPoint, MaxContacts> contacts{};
};

}  // namespace engine
