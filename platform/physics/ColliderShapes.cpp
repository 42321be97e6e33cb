/*
 * Builds the Bullet primitive for a collider's box, sphere or capsule, with the world scale baked
 * into its dimensions rather than set on the shape. Signs are dropped, so a mirrored object gets
 * the same volume.
 */
#include "platform/physics/ColliderShapes.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/GlmBullet.h"

namespace engine {
namespace {
constexpr float kMinExtent = 1e-4f;
}

std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      // The floor applies to half extents: size (2, 0, 2) at scale 1 gives (1, 0.0001, 1).
      const glm::vec3 half = glm::max(glm::abs(shape.size) * s * 0.5f, glm::vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(ToBullet<btVector3>(half));
      // Bullet keeps the margin inside the box; a thin box needs a thinner one.
      const float smallest = std::min({half.x, half.y, half.z});
      box->setMargin(std::min(static_cast<float>(box->getMargin()), 0.5f * smallest));
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 under scale (1, 3, 2)
      // becomes 1.5.
      const float radius = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      return std::make_unique<btSphereShape>(radius);
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(shape.direction, 0, 2);
      const float along = s[axis];
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      // Height 2 and radius 0.5 at scale 1 leave 1 between the centres; scaling only the axis by
      // 0.4 gives 0.8 - 1, which is held at 0, so the capsule ends up as a sphere.
      const float radius = std::max(std::abs(shape.radius) * across, kMinExtent);
      // Bullet's height is between the caps' centres.
      const float between = std::max(std::abs(shape.height) * along - 2.0f * radius, 0.0f);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
      return std::make_unique<btCapsuleShape>(radius, between);
    }
  }
  return nullptr;
}

}  // namespace engine
