/*
 * Computes the position from which the tracked point lies straight ahead; VirtualCamera damps
 * towards it.
 */
#include "platform/camera/CameraFramingTransposer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraFramingTransposer)

void CameraFramingTransposer::Visit(FieldVisitor& visitor) {
  visitor.Field("cameraDistance", cameraDistance);
  visitor.Field("damping", damping);
  visitor.Field("trackedOffset", trackedOffset);
}

glm::vec3 CameraFramingTransposer::DesiredPosition(const Transform& target, const glm::quat& cameraRotation) const {
  // Local +z is the view direction: unrotated, with the target at the origin and distance 10, the
  // result is (0, 0, -10).
  return target.position() + trackedOffset - (cameraRotation * glm::vec3(0.0f, 0.0f, 1.0f)) * cameraDistance;
}

}  // namespace engine
