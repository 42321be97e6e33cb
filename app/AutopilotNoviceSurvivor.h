#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "app/AutopilotSteering.h"

namespace engine {
class RandomGenerator;
class Transform;
}  // namespace engine

namespace stonewall::app {

// The survivor as a new player plays it: it runs straight away from the killers it
// remembers seeing (turning off walls it runs into, no path planning), with a
// thumb a few degrees off, changing its mind a few times a second; when a killer
// closes in it turns towards it for a guessed moment and lets go, a little early
// or late.
class AutopilotNoviceSurvivor {
 public:
  explicit AutopilotNoviceSurvivor(engine::RandomGenerator& random);

  // `killersSeen`: where it believes the killers are (see AutopilotSight).
  StickIntent Update(float deltaTime, const engine::Transform& self, const std::vector<glm::vec3>& killersSeen);

 private:
  void Decide(const glm::vec3& self, const std::vector<glm::vec2>& killers);

  engine::RandomGenerator* random_;
  bool turning_ = false;
  float turnLeft_ = 0.0f;
  glm::vec2 direction_{0.0f};
  float decideIn_ = 0.0f;
  float sinceBuild_ = 100.0f;
  float buildRange_ = 3.5f;
  float lastDistance_ = -1.0f;
  float closingSpeed_ = 0.0f;
};

}  // namespace stonewall::app
