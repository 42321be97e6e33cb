#pragma once
// Internal to platform/physics: the world's record of one Bullet collision object.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A rigid body with the solid colliders of its object, or one lone collider.
struct PhysicsBody {
  PhysicsBody();
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // Back to a new record's state; the lists keep their room.
  void Clear();
  // The collider behind a shape index Bullet reports (a compound child, or -1).
  Collider* ColliderAt(int childIndex) const;
  // The record behind a Bullet object (null for null).
  static PhysicsBody* Of(const btCollisionObject* object);

  GameObject* owner = nullptr;
  Rigidbody* rigidbody = nullptr;    // set for a rigid body
  std::vector<Collider*> colliders;  // a rigid body's compound children in order, or the lone collider
  Rigidbody* attached = nullptr;     // the body that moves it: itself, or an ancestor's (lone colliders)
  Transform* parentSeen = nullptr;   // `attached` is looked up again when the parent changes
  int layer = 0;                     // the owner's layer when it was handed to Bullet
  bool trigger = false;
  bool dynamic = false;  // a non-kinematic rigid body
  std::unique_ptr<btCollisionObject> object;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the object's shape last
  // Where Bullet's origin sits from the object's origin, on the object's rotated
  // (and already scaled) axes: the collider's centre, or zero for a compound.
  glm::vec3 offset{0.0f};
  // Transform values last pushed into Bullet or pulled out of it.
  glm::vec3 syncedPosition{0.0f};
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 syncedScale{1.0f};
  // The transform's world version those values belong to: an unchanged version
  // means nothing moved it since.
  std::uint64_t syncedVersion = ~std::uint64_t{0};
  glm::vec3 velocityBeforeStep{0.0f};  // the impact velocity collisions report
  std::size_t slot = 0;                // index in the world's list
};

}  // namespace engine
