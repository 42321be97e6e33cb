/*
 * Forwards a world point to the main camera, or gives a fixed answer without one.
 */
#include "platform/render/MainCameraProjection.h"

#include "platform/render/Camera.h"

namespace engine {

glm::vec3 MainCameraWorldToScreen(const glm::vec3& world) {
  const Camera* camera = Camera::main();
  return camera ? camera->WorldToScreenPoint(world) : glm::vec3(0.0f, 0.0f, -1.0f);
}

}  // namespace engine
