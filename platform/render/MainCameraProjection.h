#pragma once
#include <glm/glm.hpp>

namespace engine {

// Where a world point shows through Camera::main: pixels from the lower-left
// corner of the Screen, z the depth in front of the camera; (0, 0, -1), not in
// front, while no camera is enabled. Pure camera maths, no GL: the UI's
// world-to-screen (CanvasRegistry starts with it) works the same headless.
glm::vec3 MainCameraWorldToScreen(const glm::vec3& world);

}  // namespace engine
