/*
 * Stores the sphere's radius, describes it as a ColliderShape on request and reports changes
 * through ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider);

void SphereCollider::SetRadius(float value) {
  if (radius_ == value) return;
  radius_ = value;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius_;
  return shape;
}

void SphereCollider::Visit(FieldVisitor& visitor) {
  Collider::Visit(visitor);
  visitor.Field("radius", radius_);
  // The visitor gets radius_ directly, without SetRadius, so the change is reported here.
  ShapeChanged();
}

}  // namespace engine
