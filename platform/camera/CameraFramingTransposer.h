#pragma once
#include "platform/camera/CameraBody.h"

namespace engine {

// Keeps the follow target at the centre of the picture, `cameraDistance` in
// front of the camera along the camera's own view direction. The camera keeps
// its rotation; give such a camera no look-at target. `trackedOffset` (world
// units) moves the point kept centred away from the target.
class CameraFramingTransposer : public CameraBody {
 public:
  float cameraDistance = 10.0f;
  glm::vec3 trackedOffset{0.0f};

  void Visit(FieldVisitor& visitor) override;
  glm::vec3 DesiredPosition(const Transform& target, const glm::quat& cameraRotation) const override;
};

}  // namespace engine
