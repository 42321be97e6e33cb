#pragma once
#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class GameObject;
class Transform;

// Where a UI element is: its own rectangle (the pivot at the origin, canvas units)
// and the mapping from its own space to world space, which on a screen-space
// canvas is the screen in pixels.
struct UIFrame {
  glm::mat4 toWorld{1.0f};
  Rect rect;
  Canvas* canvas = nullptr;  // the outermost canvas above the element
};

// The outermost canvas on the object or above it; null when there is none.
Canvas* RootCanvasOf(const GameObject& object);

// The element's frame worked out from its anchored values up to its canvas, for a
// screen of that size in pixels; false when it lies on no canvas.
bool ComputeUIFrame(const GameObject& object, glm::vec2 screenSize, UIFrame& frame);

// The Transform's local matrix with its x and y replaced.
glm::mat4 UILocalMatrix(const Transform& transform, glm::vec2 position);

// The screen the UI lays out on, in pixels (the window's drawable size, or the
// headless size).
glm::vec2 UIScreenSize();

}  // namespace engine
