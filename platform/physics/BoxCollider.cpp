/*
 * Holds a box's size and has the base class refresh the physics world when it changes; setting an
 * equal size does nothing.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::SetSize(const glm::vec3& value) {
  if (size_ == value) return;
  size_ = value;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size_;
  return shape;
}

void BoxCollider::Visit(FieldVisitor& visitor) {
  Collider::Visit(visitor);
  visitor.Field("size", size_);
  // Visit cannot tell whether the visitor wrote the size, so it refreshes regardless.
  ShapeChanged();
}

}  // namespace engine
