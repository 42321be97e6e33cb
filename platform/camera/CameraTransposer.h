#pragma once
#include "platform/camera/CameraBody.h"

namespace engine {

// Keeps the virtual camera at a fixed world-space offset from its follow target.
class CameraTransposer : public CameraBody {
 public:
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};

  void Visit(FieldVisitor& visitor) override;
  glm::vec3 DesiredPosition(const Transform& target, const glm::quat& cameraRotation) const override;
};

}  // namespace engine
