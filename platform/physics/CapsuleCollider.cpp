/*
 * Holds a capsule's dimensions and has the base class refresh the physics world when a setter
 * changes one.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::SetRadius(float value) {
  if (radius_ == value) return;
  radius_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
  if (height_ == value) return;
  height_ = value;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (direction_ == axis) return;
  direction_ = axis;
  ShapeChanged();
}

// Passes the values on as stored, without clamping a height below twice the radius.
ColliderShape CapsuleCollider::shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius_;
  shape.height = height_;
  shape.direction = direction_;
  return shape;
}

void CapsuleCollider::Visit(FieldVisitor& visitor) {
  Collider::Visit(visitor);
  visitor.Field("radius", radius_);
  visitor.Field("height", height_);
  visitor.Field("direction", direction_);
  // One refresh after all fields, the base's included, so the world sees the complete shape.
  ShapeChanged();
}

}  // namespace engine
