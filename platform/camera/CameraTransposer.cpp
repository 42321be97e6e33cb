/*
 * Places the camera at a world-space offset from its target.
 */
#include "platform/camera/CameraTransposer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraTransposer)

void CameraTransposer::Visit(FieldVisitor& visitor) {
  visitor.Field("followOffset", followOffset);
  visitor.Field("damping", damping);
}

// The rotation is ignored: a target at (3, 0, 0) with the default offset gives (3, 0, -10),
// however the camera is turned.
glm::vec3 CameraTransposer::DesiredPosition(const Transform& target, const glm::quat&) const {
  return target.position() + followOffset;
}

}  // namespace engine
