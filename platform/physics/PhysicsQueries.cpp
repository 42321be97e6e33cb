/*
 * Runs overlap and ray queries against a Bullet world and translates the results back to
 * colliders. Overlaps build a temporary shape, place it on a probe object and let Bullet report
 * contact points to OverlapCollector; rays feed RayCollector, which keeps a sorted buffer. Both
 * collectors filter candidates through Accepts before any exact test, and both use the PhysicsBody
 * record to turn a Bullet object and child index into a collider. Results go into the caller's
 * buffer, with the count returned.
 */
#include "platform/physics/PhysicsQueries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/ColliderShapes.h"
#include "platform/physics/GlmBullet.h"
#include "platform/physics/PhysicsBody.h"

namespace engine {
namespace {

// Objects without a PhysicsBody record are refused. The layer is read from the owner now, not from
// body->layer, which holds the value last handed to Bullet.
bool Accepts(const btCollisionObject* object, const QueryFilter& filter) {
  const PhysicsBody* body = PhysicsBody::Of(object);
  if (!body || (body->trigger && !filter.hitTriggers)) return false;
  return Layers::InMask(body->owner->layer(), filter.layerMask);
}

// Collects the distinct colliders that a probe object overlaps.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  // A null buffer counts as capacity 0, so a caller that only wants the found flag can pass no
  // results.
  OverlapCollector(const btCollisionObject& probe, const QueryFilter& filter, Collider** results, int capacity)
      : probe(&probe), filter(filter), results(results), capacity(results ? std::max(capacity, 0) : 0) {}

  // Replaces Bullet's own group and mask test, so only the query's filter decides.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                           const btCollisionObjectWrapper* second, int, int secondIndex) override {
    // Bullet can also report points where the shapes are merely close; a positive distance is a
    // gap, while exactly 0 counts as touching.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the pair in either order, so the other object and its child index are taken
    // from whichever side is not the probe.
    const bool probeFirst = first->getCollisionObject() == probe;
    const PhysicsBody* body = PhysicsBody::Of(probeFirst ? second->getCollisionObject() : first->getCollisionObject());
    Collider* collider = body ? body->ColliderAt(probeFirst ? secondIndex : firstIndex) : nullptr;
    if (!collider) return 0;
    found = true;
    // One collider can yield several contact points, so it is stored once. The found flag is set
    // before this check and before the capacity check, so it holds even when nothing is stored.
    if (std::find(results, results + count, collider) != results + count) return 0;
    if (count < capacity) results[count++] = collider;
    return 0;
  }

  const btCollisionObject* probe;
  QueryFilter filter;
  Collider** results;
  int capacity;
  int count = 0;
  bool found = false;
};

int Overlap(btCollisionWorld& world, btCollisionShape& shape, const btTransform& pose, const QueryFilter& filter,
            Collider** results, int capacity, bool* found) {
  // The probe is never added to the world; it lives for this call only, and the caller keeps the
  // shape alive meanwhile.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector collector(probe, filter, results, capacity);
  world.contactTest(&probe, collector);
  if (found) *found = collector.found;
  return collector.count;
}

// Keeps the nearest hits in distance order, shortening the ray once the buffer is full.
struct RayCollector final : btCollisionWorld::RayResultCallback {
  RayCollector(const glm::vec3& origin, const glm::vec3& direction, float length, const QueryFilter& filter,
               RaycastHit* results, int capacity)
      : origin(origin), direction(direction), length(length), filter(filter), results(results), capacity(capacity) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }

  // Inserts the hit by distance. With a full buffer of 3 holding 2, 5, 9, a hit at 4 drops the 9,
  // shifts the 5 and leaves 2, 4, 5. On a ray of length 20 the fraction then becomes 5 / 20 =
  // 0.25, and Bullet can skip anything farther.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const PhysicsBody* body = PhysicsBody::Of(result.m_collisionObject);
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = body ? body->ColliderAt(child) : nullptr;
    if (!collider) return m_closestHitFraction;

    RaycastHit hit;
    hit.collider = collider;
    // The fraction runs from 0 to 1 along the ray, and direction is a unit vector, so 0.25 of a
    // 40-unit ray is a distance of 10.
    hit.distance = static_cast<float>(result.m_hitFraction) * length;
    hit.point = origin + direction * hit.distance;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hit.normal = glm::normalize(ToGlm(normal));

    if (count == capacity && !(hit.distance < results[count - 1].distance)) return m_closestHitFraction;
    int at = count < capacity ? count++ : count - 1;
    while (at > 0 && results[at - 1].distance > hit.distance) {
      results[at] = results[at - 1];
      --at;
    }
    results[at] = hit;
    m_collisionObject = result.m_collisionObject;
    // Until the buffer is full the fraction stays as it was, because shortening the ray earlier
    // would lose farther hits that still have room.
    if (count == capacity) m_closestHitFraction = results[count - 1].distance / length;
    return m_closestHitFraction;
  }

  glm::vec3 origin;
  glm::vec3 direction;
  float length;
  QueryFilter filter;
  RaycastHit* results;
  int capacity;
  int count = 0;
};

}  // namespace

int QueryOverlapSphere(btCollisionWorld& world, const glm::vec3& center, float radius, const QueryFilter& filter,
                       Collider** results, int capacity, bool* found) {
  ColliderShape volume;
  volume.kind = ColliderShape::Kind::Sphere;
  volume.radius = radius;
  // MakeBulletShape applies its minimum size here too, so a radius of 0 tests a tiny sphere
  // instead of failing.
  const std::unique_ptr<btCollisionShape> sphere = MakeBulletShape(volume, glm::vec3(1.0f));
  const btTransform pose(btQuaternion::getIdentity(), ToBullet<btVector3>(center));
  return Overlap(world, *sphere, pose, filter, results, capacity, found);
}

int QueryOverlapBox(btCollisionWorld& world, const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& orientation, const QueryFilter& filter, Collider** results, int capacity,
                    bool* found) {
  ColliderShape volume;
  volume.kind = ColliderShape::Kind::Box;
  // The box shape takes full size and halves it again: half extents (1, 2, 3) go in as (2, 4, 6).
  volume.size = halfExtents * 2.0f;
  const std::unique_ptr<btCollisionShape> box = MakeBulletShape(volume, glm::vec3(1.0f));
  // An all-zero quaternion normalizes to the identity in glm, so it gives an unrotated box.
  const btTransform pose(ToBulletQuat<btQuaternion>(glm::normalize(orientation)), ToBullet<btVector3>(center));
  return Overlap(world, *box, pose, filter, results, capacity, found);
}

int QueryRay(const btCollisionWorld& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
             const QueryFilter& filter, RaycastHit* results, int capacity) {
  const float directionLength = glm::length(direction);
  // The negated comparisons also reject NaN, which would pass a plain "<=" test. A direction too
  // short to normalize counts as no hit.
  if (!results || capacity <= 0 || !(directionLength > 1e-6f) || !(maxDistance > 0.0f)) return 0;
  const glm::vec3 unit = direction / directionLength;
  // An infinite distance has to be cut to a finite one, or the end point and the distances worked
  // out from hit fractions would be meaningless.
  const float length = std::min(maxDistance, kMaxRayLength);
  const glm::vec3 end = origin + unit * length;
  RayCollector collector(origin, unit, length, filter, results, capacity);
  world.rayTest(ToBullet<btVector3>(origin), ToBullet<btVector3>(end), collector);
  return collector.count;
}

}  // namespace engine
