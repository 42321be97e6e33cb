#include "app/AutopilotSurvivor.h"

#include <iterator>

#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/random/RandomGenerator.h"

namespace stonewall::app {
namespace {
constexpr int kDirections = 16;
constexpr float kStep = 3.0f;          // how far ahead each option looks, world units
constexpr float kDetourFactor = 1.5f;  // a path longer than this many straight lines goes round a wall
constexpr float kSnap = 0.6f;          // how far off the mesh a looked-at point may lie

// A walkable path from `from` towards the point `distance` along `direction`
// that is not a long way round; its corners in the ground plane.
bool WalkableTowards(const glm::vec3& from, glm::vec2 direction, float distance,
                     std::vector<glm::vec2>* corners = nullptr) {
  const glm::vec3 wanted = from + glm::vec3(direction.x, 0.0f, direction.y) * distance;
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(wanted, hit, kSnap, engine::NavMesh::AllAreas)) return false;
  engine::NavMeshPath path;
  if (!engine::NavMesh::CalculatePath(from, hit.position, engine::NavMesh::AllAreas, path)) return false;
  if (path.status != engine::NavMeshPathStatus::PathComplete) return false;
  if (path.Length() > distance * kDetourFactor) return false;
  if (corners) {
    corners->clear();
    for (const glm::vec3& corner : path.corners) corners->push_back(steering::Ground(corner));
  }
  return true;
}
// The share of probe points beyond one step along `direction` (further on, and
// off to either side) that lie on walkable ground.
float Openness(const glm::vec3& from, glm::vec2 direction) {
  constexpr float kProbeSnap = 0.3f;
  const glm::vec2 side(-direction.y, direction.x);
  const glm::vec2 probes[] = {direction * 2.0f, direction * 3.0f, glm::normalize(direction + side) * 2.0f,
                              glm::normalize(direction - side) * 2.0f, direction * 1.5f + side * 1.5f,
                              direction * 1.5f - side * 1.5f};
  int walkable = 0;
  for (glm::vec2 probe : probes) {
    const glm::vec3 point = from + glm::vec3(probe.x, 0.0f, probe.y) * kStep;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(point, hit, kProbeSnap, engine::NavMesh::AllAreas)) ++walkable;
  }
  return static_cast<float>(walkable) / static_cast<float>(std::size(probes));
}
}  // namespace

AutopilotSurvivor::AutopilotSurvivor(engine::RandomGenerator& random) : random_(&random) {
  buildRange_ = random_->Range(2.8f, 4.2f);
}

StickIntent AutopilotSurvivor::Update(float deltaTime, const engine::Transform& self,
                                      const std::vector<glm::vec3>& killers) {
  const glm::vec3 position = self.position();
  const glm::vec2 here = steering::Ground(position);
  std::vector<glm::vec2> threats;
  threats.reserve(killers.size());
  for (const glm::vec3& killer : killers) threats.push_back(steering::Ground(killer));

  sinceBuild_ += deltaTime;
  const int nearest = steering::Nearest(here, threats);
  const float distance = nearest >= 0 ? glm::distance(here, threats[nearest]) : 1e9f;
  if (lastKillerDistance_ >= 0.0f && deltaTime > 0.0f) {
    // Smoothed: one frame's step is noisy at this size.
    const float speed = (lastKillerDistance_ - distance) / deltaTime;
    closingSpeed_ += (speed - closingSpeed_) * 0.2f;
  }
  lastKillerDistance_ = distance;

  StickIntent intent;
  intent.hold = true;
  if (phase_ == Phase::Turn && nearest >= 0) {
    // Face the killer, then let go: the building rises in front, between the two.
    const glm::vec2 toKiller = glm::normalize(threats[nearest] - here + glm::vec2(1e-6f));
    intent.direction = toKiller;
    turnedFor_ += deltaTime;
    const glm::vec2 facing = steering::Ground(self.forward());
    const bool facingIt = glm::length(facing) > 1e-4f && glm::dot(glm::normalize(facing), toKiller) > 0.85f;
    if ((facingIt && turnedFor_ >= 0.03f) || turnedFor_ >= 0.25f) {
      intent.lift = true;
      phase_ = Phase::Flee;
      sinceBuild_ = 0.0f;
      replanIn_ = 0.0f;
      buildRange_ = random_->Range(2.8f, 4.2f);
    }
    return intent;
  }
  phase_ = Phase::Flee;
  if (nearest >= 0 && steering::ShouldBuild(distance, closingSpeed_, sinceBuild_, buildRange_)) {
    phase_ = Phase::Turn;
    turnedFor_ = 0.0f;
    intent.direction = threats[nearest] - here;
    return intent;
  }
  replanIn_ -= deltaTime;
  if (replanIn_ <= 0.0f) {
    Replan(position, threats);
    replanIn_ = random_->Range(0.1f, 0.2f);
  }
  intent.direction = direction_;
  intent.hold = glm::length(direction_) > 1e-4f;
  return intent;
}

void AutopilotSurvivor::Replan(const glm::vec3& self, const std::vector<glm::vec2>& killers) {
  const glm::vec2 here = steering::Ground(self);
  std::vector<steering::FleeOption> options;
  for (glm::vec2 direction : steering::Directions(kDirections)) {
    steering::FleeOption option;
    option.direction = direction;
    option.reachable = WalkableTowards(self, direction, kStep);
    option.openness = option.reachable ? Openness(self, direction) : 0.0f;
    options.push_back(option);
  }
  const int best = steering::ChooseFlee(here, killers, kStep, options, direction_);
  if (best < 0) {
    // Hemmed in on every side: straight away from the nearest killer.
    const int nearest = steering::Nearest(here, killers);
    if (nearest >= 0 && glm::distance(here, killers[nearest]) > 1e-3f) {
      direction_ = glm::normalize(here - killers[nearest]);
    }
    return;
  }
  // Follow the path's first corner rather than the straight line, to bend round walls.
  std::vector<glm::vec2> corners;
  const glm::vec2 chosen = options[best].direction;
  if (WalkableTowards(self, chosen, kStep, &corners)) {
    const glm::vec2 corner = steering::NextCorner(here, corners, 0.4f, here + chosen);
    if (glm::distance(corner, here) > 1e-3f) {
      direction_ = glm::normalize(corner - here);
      return;
    }
  }
  direction_ = chosen;
}

}  // namespace stonewall::app
