/*
 * Keeps the body's settings in plain fields and passes changes on to the physics world when there
 * is one. A setter that sees a new value stores it first and then calls Refresh, which is handed
 * the whole body rather than the value. Velocity and pose are asked of the world, with the fields
 * and the transform standing in when no world exists. OnEnable and OnDisable add the body to the
 * world and take it out.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody);

namespace {
// Asks HasCurrent first, so setters and getters also work on a body outside a running engine.
PhysicsWorld* WorldIfAny() { return Engine::HasCurrent() ? Engine::Current().FindModule<PhysicsWorld>() : nullptr; }
}  // namespace

void Rigidbody::SetMass(float value) {
  if (mass_ == value) return;
  mass_ = value;
  if (PhysicsWorld* world = WorldIfAny()) world->Refresh(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
  if (isKinematic_ == value) return;
  isKinematic_ = value;
  if (PhysicsWorld* world = WorldIfAny()) world->Refresh(*this);
}

void Rigidbody::SetUseGravity(bool value) {
  if (useGravity_ == value) return;
  useGravity_ = value;
  if (PhysicsWorld* world = WorldIfAny()) world->Refresh(*this);
}

void Rigidbody::SetFreezeRotation(bool value) {
  if (freezeRotation_ == value) return;
  freezeRotation_ = value;
  // Clears the stored spin as well; turning the freeze off later does not bring it back.
  if (value) angularVelocity_ = glm::vec3(0.0f);
  if (PhysicsWorld* world = WorldIfAny()) world->Refresh(*this);
}

glm::vec3 Rigidbody::velocity() const {
  const PhysicsWorld* world = WorldIfAny();
  return world ? world->Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
  if (PhysicsWorld* world = WorldIfAny()) {
    // The world takes both velocities in one call, so the present spin is read back and passed
    // along unchanged.
    world->SetVelocity(*this, value, angularVelocity());
  } else {
    velocity_ = value;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  const PhysicsWorld* world = WorldIfAny();
  return world ? world->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
  if (PhysicsWorld* world = WorldIfAny()) {
    world->SetVelocity(*this, velocity(), value);
  } else {
    angularVelocity_ = value;
  }
}

glm::vec3 Rigidbody::position() const {
  const PhysicsWorld* world = WorldIfAny();
  return world ? world->Position(*this) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  const PhysicsWorld* world = WorldIfAny();
  return world ? world->Rotation(*this) : transform().rotation();
}

void Rigidbody::SetPosition(const glm::vec3& value) {
  // The transform must move before Teleport, which gets only the body and no target pose.
  transform().SetPosition(value);
  if (PhysicsWorld* world = WorldIfAny()) world->Teleport(*this);
}

void Rigidbody::SetRotation(const glm::quat& value) {
  transform().SetRotation(value);
  if (PhysicsWorld* world = WorldIfAny()) world->Teleport(*this);
}

void Rigidbody::Visit(FieldVisitor& visitor) {
  visitor.Field("mass", mass_);
  visitor.Field("isKinematic", isKinematic_);
  visitor.Field("useGravity", useGravity_);
  visitor.Field("freezeRotation", freezeRotation_);
  // The visitor gets the fields directly, past the setters and their Refresh calls, so one refresh
  // here covers all four.
  if (PhysicsWorld* world = WorldIfAny()) world->Refresh(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = WorldIfAny()) world->Remove(*this);
}

}  // namespace engine
