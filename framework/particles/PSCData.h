#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace korva {

class ParticleSystemController;

// Where to play an effect: a world position and a rotation.
struct PSCData {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  PSCData() = default;
  PSCData(const glm::vec3& position, const glm::quat& rotation) : position(position), rotation(rotation) {}

  void ApplyData(ParticleSystemController& psc) const;
};

}  // namespace korva
