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

// How the autopilot plays the killer: it runs along the walkable path to the
// nearest living survivor and lets go (the swing) once the survivor, or a
// building in the way, is within reach in front and the attack would start.
// When it has been stuck a moment it sidesteps.
class AutopilotKiller {
 public:
  explicit AutopilotKiller(engine::RandomGenerator& random);

  // `attack` is the player killer's swing, null when it has none.
  StickIntent Update(float deltaTime, const engine::Transform& self, const PlayerAttack* attack,
                     const std::vector<glm::vec3>& survivors);

  // Something living the weapon would hit from `position` facing `facing`: a
  // survivor or a building.
  static bool ReceiverAhead(const glm::vec3& position, glm::vec2 facing);

 private:
  engine::RandomGenerator* random_;
  glm::vec2 direction_{0.0f};
  float replanIn_ = 0.0f;
  AutopilotSidestep sidestep_;
};

}  // namespace stonewall::app
