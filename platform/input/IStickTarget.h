#pragma once
#include <glm/glm.hpp>

namespace engine {

// Implemented by an on-screen stick control that keys and gamepad sticks steer.
// They press, drag and release it through the same pointer path a finger takes,
// so the control cannot tell them from a finger.
class IStickTarget {
 public:
  virtual ~IStickTarget() = default;
  // The stick's centre and its reach along x and y, in screen pixels from the
  // lower-left corner: a pointer at centre + direction * reach steers it by
  // `direction`. False while it cannot be steered (not set up, not on a canvas).
  virtual bool StickScreenArea(glm::vec2& centre, glm::vec2& reach) const = 0;
};

}  // namespace engine
