/*
 * Picks headings and the moments to let go of the stick, purely from the values passed in, with no
 * state between calls. For a flight, Directions supplies the candidates, the caller fills in
 * reachability and openness, ChooseFlee ranks them through FleeScore, and NextCorner turns the
 * chosen path into a heading.
 */
#include "app/AutopilotSteering.h"

#include <cmath>
#include <limits>

namespace stonewall::app::steering {
namespace {
constexpr float kPi = 3.14159265358979f;
// How far past the rim the finger goes, as a share of the reach.
constexpr float kRimMargin = 1.25f;
}  // namespace

glm::vec2 Ground(const glm::vec3& world) { return {world.x, world.z}; }

glm::vec2 StickPoint(glm::vec2 centre, glm::vec2 reach, glm::vec2 direction) {
  const float length = glm::length(direction);
  if (length < 1e-6f) return centre;
  // With a reach of (100, 100), direction (3, 4) puts the finger at centre + (75, 100).
  return centre + direction / length * reach * kRimMargin;
}

std::vector<glm::vec2> Directions(int count) {
  std::vector<glm::vec2> directions;
  directions.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
    directions.emplace_back(std::cos(angle), std::sin(angle));
  }
  return directions;
}

float FleeScore(glm::vec2 self, const std::vector<glm::vec2>& killers, float step, const FleeOption& option,
                glm::vec2 previous) {
  if (!option.reachable) return -std::numeric_limits<float>::infinity();
  const glm::vec2 reached = self + option.direction * step;
  // Without killers this stays 0, so openness and the previous heading decide; infinity would make
  // all reachable options tie.
  float nearest = 0.0f;
  if (!killers.empty()) {
    nearest = std::numeric_limits<float>::infinity();
    for (glm::vec2 killer : killers) nearest = std::min(nearest, glm::distance(reached, killer));
  }
  // Room beyond the point matters about as much as a couple of metres of lead:
  // running into a corner loses the chase later.
  const float openness = 1.5f * step * (option.openness - 0.5f);
  const float keep = glm::length(previous) > 1e-6f ? 0.25f * step * glm::dot(option.direction, glm::normalize(previous))
                                                   : 0.0f;
  // For step 3, openness adds -2.25 to 2.25 and keep -0.75 to 0.75, so a lead of more than 6 units
  // always wins.
  return nearest + openness + keep;
}

int ChooseFlee(glm::vec2 self, const std::vector<glm::vec2>& killers, float step,
               const std::vector<FleeOption>& options, glm::vec2 previous) {
  int best = -1;
  float bestScore = -std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (!options[i].reachable) continue;
    const float score = FleeScore(self, killers, step, options[i], previous);
    // The strict comparison keeps the earlier option on a tie.
    if (best < 0 || score > bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

int Nearest(glm::vec2 self, const std::vector<glm::vec2>& points) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float distance = glm::distance(self, points[i]);
    if (distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

bool ShouldBuild(float killerDistance, float closingSpeed, float sinceLastBuild, float range) {
  constexpr float kMinClosingSpeed = 0.5f;  // units per second: standing killers are no threat yet
  constexpr float kBuildPause = 1.2f;       // seconds between buildings, as a person's rhythm
  return killerDistance <= range && closingSpeed >= kMinClosingSpeed && sinceLastBuild >= kBuildPause;
}

bool InFront(glm::vec2 self, glm::vec2 facing, glm::vec2 point, float reach, float minCos) {
  const glm::vec2 offset = point - self;
  const float distance = glm::length(offset);
  if (distance > reach) return false;
  // Too close for a usable direction: it counts as in front whatever the facing, and the division
  // below is avoided.
  if (distance < 1e-4f) return true;
  return glm::dot(offset / distance, facing) >= minCos;
}

bool SwingAllowed(const glm::vec3& position, const glm::vec3& lastSwing, float attackDistance, bool swinging) {
  const glm::vec3 moved = position - lastSwing;
  // The squared length is compared, so an `attackDistance` of 4 needs 2 units of movement, height
  // included.
  return !swinging && glm::dot(moved, moved) >= attackDistance;
}

glm::vec2 NextCorner(glm::vec2 self, const std::vector<glm::vec2>& corners, float minDistance, glm::vec2 fallback) {
  for (glm::vec2 corner : corners) {
    // A path usually begins where the runner stands, which gives no heading. With corners 0, 0.3
    // and 2 units away and a minimum of 0.4, the third is returned.
    if (glm::distance(self, corner) >= minDistance) return corner;
  }
  // The last corner may lie right at `self`, so callers must check the distance before
  // normalizing.
  return corners.empty() ? fallback : corners.back();
}

}  // namespace stonewall::app::steering
