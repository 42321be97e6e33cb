/*
 * Times how long a pushed stick leaves its killer within kStuckDistance of an anchor point, then
 * overrides the direction for `sidestepTime_` seconds. The anchor moves along with real progress,
 * which clears the timer.
 */
#include "app/AutopilotSidestep.h"

#include "platform/random/RandomGenerator.h"

namespace stonewall::app {
namespace {
constexpr float kStuckDistance = 0.25f;  // moved less than this: stuck
}

bool AutopilotSidestep::Update(float deltaTime, glm::vec2 here, glm::vec2 ahead, bool moving,
                               engine::RandomGenerator& random, glm::vec2& direction) {
  if (sidestepFor_ > 0.0f) {
    sidestepFor_ -= deltaTime;
    direction = sidestep_;
    return true;
  }
  if (!moving) return false;
  stuckFor_ += deltaTime;
  if (glm::distance(here, stuckFrom_) > kStuckDistance) {
    stuckFrom_ = here;
    stuckFor_ = 0.0f;
    return false;
  }
  if (stuckFor_ < stuckTime_) return false;
  const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
  // A quarter turn of `ahead`: (1, 0) gives (0, 1), or (0, -1) for the other side.
  sidestep_ = glm::vec2(-ahead.y, ahead.x) * side;
  sidestepFor_ = sidestepTime_;
  stuckFor_ = 0.0f;
  direction = sidestep_;
  return true;
}

}  // namespace stonewall::app
