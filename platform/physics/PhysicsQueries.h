#pragma once
// Internal to platform/physics: the queries, run on the world's Bullet objects.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/RaycastHit.h"

class btCollisionWorld;

namespace engine {

class Collider;

struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = true;
};

// Rays reach at most this far, however long they are asked to be.
inline constexpr float kMaxRayLength = 10000.0f;

// Fill `results` with up to `capacity` distinct colliders overlapping the volume and
// return how many; `found` (if given) says whether any collider overlaps at all.
int QueryOverlapSphere(btCollisionWorld& world, const glm::vec3& center, float radius, const QueryFilter& filter,
                       Collider** results, int capacity, bool* found);
int QueryOverlapBox(btCollisionWorld& world, const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& orientation, const QueryFilter& filter, Collider** results, int capacity,
                    bool* found);
// The nearest `capacity` hits along the ray, nearest first.
int QueryRay(const btCollisionWorld& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             const QueryFilter& filter, RaycastHit* results, int capacity);

}  // namespace engine
