#pragma once
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

// One pointer (a finger or a mouse button) as the event system reports it to its
// handlers. Positions are screen pixels from the lower-left corner, y upwards.
struct PointerEventData {
  int pointerId = 0;
  int button = 0;                  // 0: touch or left mouse button, 1: right, 2: middle
  glm::vec2 position{0.0f};        // now
  glm::vec2 delta{0.0f};           // since this pointer's previous event (zero at the press)
  glm::vec2 pressPosition{0.0f};   // where it went down
  Ref<GameObject> pointerPressRaycast;  // the topmost element under the press
  Ref<GameObject> pointerPress;    // the element that took the press (and gets the release)
  Ref<GameObject> pointerDrag;     // the element that gets the drags
  Ref<GameObject> pointerClick;    // the element that gets the click if released over it
};

}  // namespace engine
