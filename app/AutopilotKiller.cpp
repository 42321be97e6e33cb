/*
 * Steers the killer at the nearest survivor and decides when to let go of the stick, which is the
 * swing. Each update tries the swing first, then a sidestep when stuck, then the chase, and
 * returns at the first that applies. The chase direction is kept between updates and refreshed
 * from the nav mesh on a short random timer, so it also serves as the way ahead that the sidestep
 * works from.
 */
#include "app/AutopilotKiller.h"

#include <array>

#include "game/characters/IDamageReceiver.h"
#include "game/characters/PlayerAttack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/RandomGenerator.h"

namespace stonewall::app {
namespace {
// The reach a swing covers: the weapon lands about a body length ahead.
constexpr float kTargetReach = 1.8f;
constexpr float kTargetMinCos = 0.6f;
// With the radius below, the sphere covers from 0.2 to 2.0 units ahead of the feet, and from the
// ground to 1.8 up.
constexpr float kAheadDistance = 1.1f;
constexpr float kAheadRadius = 0.9f;
constexpr float kAheadHeight = 0.9f;
constexpr float kStuckTime = 0.8f;
constexpr float kSidestepTime = 0.5f;

}  // namespace

bool AutopilotKiller::ReceiverAhead(const glm::vec3& position, glm::vec2 facing) {
  const int mask = engine::Layers::GetMask({"DamageReceiver"});
  if (mask == 0) return false;
  const glm::vec3 centre = position + glm::vec3(facing.x, 0.0f, facing.y) * kAheadDistance + glm::vec3(0, kAheadHeight, 0);
  // Room for eight colliders, without a heap allocation; the loop looks at no more than these.
  std::array<engine::Collider*, 8> found{};
  const int count = engine::Physics::OverlapSphereNonAlloc(centre, kAheadRadius, found.data(), static_cast<int>(found.size()),
                                                           mask, engine::QueryTriggerInteraction::Collide);
  for (int i = 0; i < count; ++i) {
    const auto* receiver = found[i]->gameObject().GetComponent<IDamageReceiver>();
    if (receiver && !receiver->IsDead()) return true;
  }
  return false;
}

AutopilotKiller::AutopilotKiller(engine::RandomGenerator& random) : random_(&random), sidestep_(kStuckTime, kSidestepTime) {}

StickIntent AutopilotKiller::Update(float deltaTime, const engine::Transform& self, const PlayerAttack* attack,
                                    const std::vector<glm::vec3>& survivors) {
  StickIntent intent;
  const glm::vec3 position = self.position();
  const glm::vec2 here = steering::Ground(position);
  std::vector<glm::vec2> targets;
  targets.reserve(survivors.size());
  for (const glm::vec3& survivor : survivors) targets.push_back(steering::Ground(survivor));
  const int nearest = steering::Nearest(here, targets);
  if (nearest < 0) return intent;

  glm::vec2 facing = steering::Ground(self.forward());
  // A forward pointing straight up or down leaves nothing on the ground plane, and normalizing
  // that would give NaN.
  facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : glm::vec2(0.0f, 1.0f);
  const bool swinging = attack && attack->IsAttack();
  // The order matters for cost: the physics query runs only when a swing is allowed and the
  // nearest survivor is not already in front. Without an attack component this is skipped and the
  // killer only chases.
  if (attack && steering::SwingAllowed(position, attack->LastAttackPosition(), attack->AttackDistance * 1.05f, swinging) &&
      (steering::InFront(here, facing, targets[nearest], kTargetReach, kTargetMinCos) || ReceiverAhead(position, facing))) {
    intent.lift = true;
    sidestep_.Reset();
    return intent;
  }

  intent.hold = true;
  // Stuck against something: a step to one side, then the chase again.
  const glm::vec2 ahead = glm::length(direction_) > 1e-4f ? direction_ : facing;
  // While this returns true its own direction goes out and the replan timer stands still.
  if (sidestep_.Update(deltaTime, here, ahead, !swinging, *random_, intent.direction)) return intent;
  replanIn_ -= deltaTime;
  if (replanIn_ <= 0.0f || glm::length(direction_) < 1e-4f) {
    replanIn_ = random_->Range(0.1f, 0.2f);
    glm::vec2 goal = targets[nearest];
    engine::NavMeshPath path;
    const glm::vec3 target(survivors[nearest].x, position.y, survivors[nearest].z);
    // When no path is found the goal stays the survivor's own position, so the killer runs
    // straight at it.
    if (engine::NavMesh::CalculatePath(position, target, engine::NavMesh::AllAreas, path)) {
      std::vector<glm::vec2> corners;
      for (const glm::vec3& corner : path.corners) corners.push_back(steering::Ground(corner));
      goal = steering::NextCorner(here, corners, 0.4f, goal);
    }
    // Standing on the goal keeps the old direction, as there is no offset to normalize.
    if (glm::distance(goal, here) > 1e-3f) direction_ = glm::normalize(goal - here);
  }
  intent.direction = direction_;
  return intent;
}

}  // namespace stonewall::app
