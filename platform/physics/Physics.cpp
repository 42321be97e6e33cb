/*
 * Forwards the static physics calls to whichever PhysicsWorld is current at the time of the call,
 * and keeps no state of its own. Queries pass their arguments on unchanged, so a trigger choice of
 * UseGlobal is still unresolved when it reaches the world. Setters read the settings, change one
 * part and write the whole set back.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld& World() { return PhysicsWorld::Current(); }
}  // namespace

glm::vec3 Physics::gravity() { return World().settings().gravity; }

void Physics::SetGravity(const glm::vec3& value) {
  // Works on a copy and hands it back through SetSettings, so the world receives the change as a
  // full set and the other settings keep their values.
  PhysicsSettings settings = World().settings();
  settings.gravity = value;
  World().SetSettings(settings);
}

bool Physics::queriesHitTriggers() { return World().settings().queriesHitTriggers; }

void Physics::SetQueriesHitTriggers(bool value) {
  PhysicsSettings settings = World().settings();
  settings.queriesHitTriggers = value;
  World().SetSettings(settings);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsSettings settings = World().settings();
  // Only the copy's entry for this pair of layers changes here; the world takes it up with the
  // SetSettings call below.
  settings.IgnoreLayerCollision(layerA, layerB, ignore);
  World().SetSettings(settings);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return World().settings().GetIgnoreLayerCollision(layerA, layerB);
}

void Physics::SyncTransforms() { World().SyncTransforms(); }

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, Collider** results, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
  // The return value is the number of entries written to results, so entries from that index on
  // are not part of the answer.
  return World().OverlapSphere(center, radius, results, capacity, layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                                Collider** results, int capacity, int layerMask, QueryTriggerInteraction triggers) {
  return World().OverlapBox(center, halfExtents, orientation, results, capacity, layerMask, triggers);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
  return World().CheckSphere(center, radius, layerMask, triggers);
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                       int layerMask, QueryTriggerInteraction triggers) {
  return World().CheckBox(center, halfExtents, orientation, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  // The null stands for the hit record, so this form and the next share one world call and differ
  // only in whether details come back.
  return World().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // Nothing here resets hit beforehand, so read it only when the result is true.
  return World().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* results, int capacity,
                             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return World().RaycastAll(origin, direction, results, capacity, maxDistance, layerMask, triggers);
}

}  // namespace engine
