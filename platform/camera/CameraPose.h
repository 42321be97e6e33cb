#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Where a camera is, which way it looks and how wide it sees: what a virtual
// camera proposes and what the brain hands to the main camera.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, in degrees
};

// Weight 0 gives `from`, 1 gives `to`: position and field of view along a line,
// rotation along the shorter arc.
CameraPose BlendPoses(const CameraPose& from, const CameraPose& to, float weight);

}  // namespace engine
