#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "app/AutopilotSidestep.h"
#include "app/AutopilotSteering.h"

namespace engine {
class RandomGenerator;
class Transform;
}  // namespace engine

namespace stonewall {
class PlayerAttack;
}

namespace stonewall::app {

// The killer as a new player plays it: it runs straight at the nearest survivor
// it remembers seeing (turning off walls in the way, no path planning), the thumb
// a few degrees off, and lets go when the survivor seems within a guessed reach in
// front (a little early or late) or a building blocks the way. Stuck, it sidesteps.
class AutopilotNoviceKiller {
 public:
  explicit AutopilotNoviceKiller(engine::RandomGenerator& random);

  StickIntent Update(float deltaTime, const engine::Transform& self, const PlayerAttack* attack,
                     const std::vector<glm::vec3>& survivorsSeen);

 private:
  engine::RandomGenerator* random_;
  glm::vec2 direction_{0.0f};
  float decideIn_ = 0.0f;
  float reach_ = 1.8f;
  AutopilotSidestep sidestep_;
};

}  // namespace stonewall::app
