#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

// The Bullet world of one engine, an engine module created on first use
// (Engine::Current().Module<PhysicsWorld>()). Once per fixed step, after
// FixedUpdate, it moves colliders to their transforms, applies the bodies'
// MovePosition/MoveRotation targets, steps the simulation, writes the bodies'
// poses back into their transforms and then calls OnTriggerEnter/Exit and
// OnCollisionEnter/Exit on every component of both objects of each pair that
// began or stopped touching (triggers first, exits before enters). Objects that
// are not active in the hierarchy hear nothing. Contact events need a Rigidbody
// on at least one side: a trigger any, a collision a dynamic one.
//
// Queries see colliders where their transforms are now, write at most `capacity`
// results into the caller's buffer and return how many they wrote.
class PhysicsWorld {
 public:
  PhysicsWorld();  // joins the physics step of the current engine
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& Current();

  const PhysicsSettings& settings() const;
  void SetSettings(const PhysicsSettings& settings);

  // One step of `dt` seconds; the engine runs it with Time::fixedDeltaTime.
  void Step(float dt);
  // Moves every collider to its transform now (the step and the queries do it first).
  void SyncTransforms();

  int OverlapSphere(const glm::vec3& center, float radius, Collider** results, int capacity, int layerMask,
                    QueryTriggerInteraction triggers);
  int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                 Collider** results, int capacity, int layerMask, QueryTriggerInteraction triggers);
  bool CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction triggers);
  bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation, int layerMask,
                QueryTriggerInteraction triggers);
  // The nearest hit; a ray that starts inside a collider does not hit it.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);
  // The nearest `capacity` hits, nearest first.
  int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* results, int capacity,
                 float maxDistance, int layerMask, QueryTriggerInteraction triggers);

  // Makes ready what `count` more lone colliders (boxes, spheres or capsules) take
  // when they join the world, so colliders of pooled copies that come and go in
  // play take nothing new from the heap.
  void ReserveBodies(int count);

  // Bodies handed to Bullet (lone colliders and rigid bodies), and contacts now touching.
  int bodyCount() const;
  int contactCount() const;

  // Called by the components as they come, go and change.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Refresh(Collider& collider);  // trigger flag, centre or dimensions changed
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Refresh(Rigidbody& body);   // mass, kinematic, gravity or rotation settings changed
  void Teleport(Rigidbody& body);  // its transform was set on purpose
  glm::vec3 Velocity(const Rigidbody& body) const;
  glm::vec3 AngularVelocity(const Rigidbody& body) const;
  void SetVelocity(Rigidbody& body, const glm::vec3& linear, const glm::vec3& angular);
  glm::vec3 Position(const Rigidbody& body) const;
  glm::quat Rotation(const Rigidbody& body) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
