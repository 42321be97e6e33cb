#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/core/Component.h"

namespace engine {

struct PhysicsBody;

// A body that the physics step moves: dynamic (gravity, velocity, pushed by
// contacts) or kinematic (moved only by MovePosition/MoveRotation or its
// transform, pushing dynamic bodies out of its way). Its shape is made of the
// solid colliders on its own object: with one, the body turns about that
// collider's centre; with several, about the object's origin. Colliders on child
// objects follow the body but do not stop it. Each step writes the body's pose
// back into the object's transform; moving the transform by hand teleports the body.
class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float value);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value);
  // Physics no longer turns the body; MoveRotation and SetRotation still do.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool value);

  // World units per second.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& value);
  // Radians per second about world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& value);

  // The body's pose as of the last physics step or teleport.
  glm::vec3 position() const;
  glm::quat rotation() const;
  // Teleports body and transform at once.
  void SetPosition(const glm::vec3& value);
  void SetRotation(const glm::quat& value);

  // Reach this pose by the end of the next physics step: a kinematic body sweeps
  // there (and shoves what is in the way), a dynamic one is placed there and its
  // contacts are resolved in that step. The last call before the step counts.
  void MovePosition(const glm::vec3& target) { targetPosition_ = target; }
  void MoveRotation(const glm::quat& target) { targetRotation_ = glm::normalize(target); }

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool freezeRotation_ = false;
  // Held here while the body is out of the world.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  std::optional<glm::vec3> targetPosition_;
  std::optional<glm::quat> targetRotation_;
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
