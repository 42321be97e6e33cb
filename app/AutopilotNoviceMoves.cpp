/*
 * Gives the novice players their sense of walls and their inexact aim. Short raycasts tell whether
 * a way is blocked, and the choice of an open way tries turned directions against that test.
 * Everything works on the ground plane, with world z held in the vector's y.
 */
#include "app/AutopilotNoviceMoves.h"

#include <cmath>

#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/random/RandomGenerator.h"

namespace stonewall::app::novice {
namespace {
constexpr float kEyeHeight = 0.6f;     // below the low walls' tops
constexpr float kBodyHalfWidth = 0.4f;  // a ray on each side of the body
}  // namespace

bool Blocked(const glm::vec3& self, glm::vec2 direction, float distance) {
  const int mask = engine::Layers::GetMask({"Obstacle", "Building"});
  if (mask == 0 || glm::length(direction) < 1e-6f) return false;
  const glm::vec2 unit = glm::normalize(direction);
  const glm::vec3 ahead(unit.x, 0.0f, unit.y);
  const glm::vec3 side(-unit.y, 0.0f, unit.x);
  // Three parallel rays cover a body 0.8 wide, so a gap too narrow for the shoulders counts as
  // blocked.
  for (float offset : {0.0f, kBodyHalfWidth, -kBodyHalfWidth}) {
    const glm::vec3 from = self + glm::vec3(0.0f, kEyeHeight, 0.0f) + side * offset;
    if (engine::Physics::Raycast(from, ahead, distance, mask, engine::QueryTriggerInteraction::Ignore)) return true;
  }
  return false;
}

glm::vec2 Turned(glm::vec2 direction, float degrees) {
  const float a = glm::radians(degrees);
  // For example, (1, 0) turned by 90 degrees becomes (0, 1).
  const float c = std::cos(a), s = std::sin(a);
  return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

glm::vec2 OpenWay(const glm::vec3& self, glm::vec2 wanted, float lookAhead) {
  if (glm::length(wanted) < 1e-6f) return wanted;
  wanted = glm::normalize(wanted);
  if (!Blocked(self, wanted, lookAhead)) return wanted;
  // Small turns come first, each tried on both sides: 30, -30, 60, -60 and so on. With both sides
  // open at the same angle, the positive turn wins.
  for (float turn : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec2 way = Turned(wanted, sign * turn);
      if (!Blocked(self, way, lookAhead)) return way;
    }
  }
  return wanted;
}

float ThumbError(engine::RandomGenerator& random) { return random.Range(-6.0f, 6.0f); }

}  // namespace stonewall::app::novice
