/*
 * Answers sphere overlap tests with closed formulas. SphereOverlap finds which of the two objects
 * is the sphere, then picks a helper by the other's shape type. Each helper compares squared
 * distances, which needs no square root, and uses <= so that bare contact counts.
 */
#include "platform/physics/ShapeOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {
namespace {

bool SphereTouchesSphere(const btVector3& center, btScalar radius, const btCollisionObject& other) {
  const auto& sphere = static_cast<const btSphereShape&>(*other.getCollisionShape());
  const btScalar reach = radius + sphere.getRadius();
  return (other.getWorldTransform().getOrigin() - center).length2() <= reach * reach;
}

bool SphereTouchesCapsule(const btVector3& center, btScalar radius, const btCollisionObject& other) {
  const auto& capsule = static_cast<const btCapsuleShape&>(*other.getCollisionShape());
  const btTransform& pose = other.getWorldTransform();
  btVector3 half(0, 0, 0);
  // The capsule's core is a segment along its local up axis, running half a height each way from
  // its origin.
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btVector3 from = pose * -half;
  const btVector3 to = pose * half;
  const btVector3 along = to - from;
  const btScalar length2 = along.length2();
  // Projects the centre onto the segment and clamps to its ends. From (0,-1,0) to (0,1,0) with
  // centre (2,3,0), 8 / 4 = 2 becomes 1, so the nearest point is (0,1,0) and the squared distance
  // 8. A segment of no length takes t = 0 instead of dividing by zero.
  const btScalar t = length2 > 0 ? std::clamp((center - from).dot(along) / length2, btScalar(0), btScalar(1)) : 0;
  const btScalar reach = radius + capsule.getRadius();
  return (from + along * t - center).length2() <= reach * reach;
}

bool SphereTouchesBox(const btVector3& center, btScalar radius, const btCollisionObject& other) {
  const auto& box = static_cast<const btBoxShape&>(*other.getCollisionShape());
  // Bullet keeps a box's margin inside it: these are its full half sizes.
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btVector3 local = other.getWorldTransform().invXform(center);
  btVector3 nearest = local;
  // In the box's own frame clamping each axis gives its nearest point; a centre inside stays put,
  // giving distance 0 and an overlap.
  for (int axis = 0; axis < 3; ++axis) nearest[axis] = std::clamp(local[axis], -half[axis], half[axis]);
  return (nearest - local).length2() <= radius * radius;
}

}  // namespace

std::optional<bool> SphereOverlap(const btCollisionObject& first, const btCollisionObject& second) {
  const bool firstIsSphere = first.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
  const btCollisionObject& sphereObject = firstIsSphere ? first : second;
  const btCollisionObject& other = firstIsSphere ? second : first;
  // Neither is a sphere: when the first is not, sphereObject is the second, tested here.
  if (sphereObject.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
  const btVector3 center = sphereObject.getWorldTransform().getOrigin();
  const btScalar radius = static_cast<const btSphereShape&>(*sphereObject.getCollisionShape()).getRadius();
  switch (other.getCollisionShape()->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return SphereTouchesSphere(center, radius, other);
    case CAPSULE_SHAPE_PROXYTYPE:
      return SphereTouchesCapsule(center, radius, other);
    case BOX_SHAPE_PROXYTYPE:
      return SphereTouchesBox(center, radius, other);
    default:
      return std::nullopt;
  }
}

}  // namespace engine
