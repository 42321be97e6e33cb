#pragma once
#include <glm/glm.hpp>

namespace engine {

struct UIFrame;

// Between the plane of a UI element (z = 0 of its own space) and the screen. On a
// screen-space canvas world space is the screen; on a world-space canvas the
// plane is seen through the canvas registry's camera projection.

// The screen point (pixels) and depth in front of the camera (0 on a screen-space
// canvas) of a point of the plane. False when it cannot be seen.
bool UILocalToScreen(const UIFrame& frame, glm::vec2 local, glm::vec3& screen);

// The point of the plane under a screen point, and its depth. False when the plane
// is seen edge-on, cannot be seen, or the canvas has no projection.
bool UIScreenToLocal(const UIFrame& frame, glm::vec2 screen, glm::vec2& local, float* depth = nullptr);

}  // namespace engine
