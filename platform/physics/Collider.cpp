/*
 * Keeps a collider's entry in the physics world in step with its enabled state and its shape.
 */
#include "platform/physics/Collider.h"

#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::SetIsTrigger(bool value) {
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& value) {
  if (center_ == value) return;
  center_ = value;
  ShapeChanged();
}

// In the world its record decides, even if that says null; outside it the hierarchy is searched.
Rigidbody* Collider::attachedRigidbody() const {
  if (body_) return body_->attached;
  return gameObject().GetComponentInParent<Rigidbody>();
}

// Leaves the refresh to the subclass, which still has fields to visit.
void Collider::Visit(FieldVisitor& visitor) {
  visitor.Field("isTrigger", isTrigger_);
  visitor.Field("center", center_);
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

// Tolerates a missing world, where there is nothing to leave.
void Collider::OnDisable() {
  if (PhysicsWorld* world = Engine::Current().FindModule<PhysicsWorld>()) world->Remove(*this);
}

// Outside the world nothing needs refreshing.
void Collider::ShapeChanged() {
  if (!inWorld_) return;
  if (PhysicsWorld* world = Engine::Current().FindModule<PhysicsWorld>()) world->Refresh(*this);
}

}  // namespace engine
