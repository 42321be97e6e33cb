#pragma once
#include <glm/glm.hpp>

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// A graphic under a screen point. The pointers are valid within the call that
// produced the result.
struct RaycastResult {
  GameObject* gameObject = nullptr;  // the graphic's object
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;          // the outermost canvas it lies on
  float distance = 0.0f;             // depth in front of the camera; 0 on a screen-space canvas
  int depth = 0;                     // place in its canvas's draw order (higher: nearer)
  glm::vec2 screenPosition{0.0f};
  glm::vec2 localPosition{0.0f};     // the point in the graphic's own space
};

}  // namespace engine
