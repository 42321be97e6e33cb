#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

class Transform;

// The part of a virtual camera that places it relative to its follow target.
// It sits on the virtual camera's object; without one, or without a follow
// target, the camera stays where its transform puts it.
class CameraBody : public Component {
 public:
  // Seconds the camera takes to close 99 % of a gap to where the body wants it
  // (the gap shrinks exponentially, whatever the frame rate); 0 is rigid.
  float damping = 0.0f;

  // Where the camera should be for this target, the camera turned to `cameraRotation`.
  virtual glm::vec3 DesiredPosition(const Transform& target, const glm::quat& cameraRotation) const = 0;

  // One frame of damped motion from `current` towards `desired`.
  glm::vec3 Damp(const glm::vec3& current, const glm::vec3& desired, float deltaTime) const;
};

}  // namespace engine
