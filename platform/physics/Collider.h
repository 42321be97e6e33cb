#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Rigidbody;
struct PhysicsBody;

// The volume of a collider in its object's local space, before the object's scale.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};  // box: full size along each axis
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule, from end to end
  int direction = 1;     // capsule axis: 0 X, 1 Y, 2 Z
};

// Base of the box, sphere and capsule colliders. An enabled collider on an active
// object is in the physics world: it takes its object's layer and follows its
// transform (scale included); switching it off, deactivating the object or
// returning it to a pool takes it out, ending the contacts it had. A solid
// collider on the same object as a Rigidbody is part of that body; every other
// collider stands alone (static, or moved only by its transform).
class Collider : public Behaviour {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value);
  // Offset of the volume from the object's origin, in local space.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& value);

  // The Rigidbody in the world that moves this collider: the one on its object or
  // its nearest ancestor with one; null for a static collider.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Subclasses call it after changing their dimensions.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  bool inWorld_ = false;         // between the world's Add and Remove
  PhysicsBody* body_ = nullptr;  // the world's record it belongs to
};

}  // namespace engine
