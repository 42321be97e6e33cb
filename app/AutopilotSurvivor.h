#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "app/AutopilotSteering.h"

namespace engine {
class RandomGenerator;
class Transform;
}  // namespace engine

namespace stonewall::app {

// How the autopilot plays the survivor: it runs away from the killers, choosing
// among directions round itself the one whose walkable path ends farthest from
// the nearest killer (open ground preferred, the path's first corner followed so
// it bends round walls). When a killer closes in it turns to face it for a moment
// and lets go, so that the building rises between them.
class AutopilotSurvivor {
 public:
  explicit AutopilotSurvivor(engine::RandomGenerator& random);

  StickIntent Update(float deltaTime, const engine::Transform& self, const std::vector<glm::vec3>& killers);

 private:
  enum class Phase { Flee, Turn };

  void Replan(const glm::vec3& self, const std::vector<glm::vec2>& killers);

  engine::RandomGenerator* random_;
  Phase phase_ = Phase::Flee;
  glm::vec2 direction_{0.0f};
  float replanIn_ = 0.0f;
  float turnedFor_ = 0.0f;
  float sinceBuild_ = 100.0f;
  float buildRange_ = 3.5f;
  float lastKillerDistance_ = -1.0f;
  float closingSpeed_ = 0.0f;
};

}  // namespace stonewall::app
