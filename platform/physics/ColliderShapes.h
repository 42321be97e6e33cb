#pragma once
// Internal to platform/physics.
#include <glm/glm.hpp>
#include <memory>

#include "platform/physics/Collider.h"

class btCollisionShape;

namespace engine {

// The Bullet shape of a collider's volume under the object's world scale; extents
// never shrink below a tenth of a millimetre, so a zero scale still gives a shape.
std::unique_ptr<btCollisionShape> MakeBulletShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace engine
