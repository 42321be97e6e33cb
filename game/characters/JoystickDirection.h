#pragma once
#include <glm/glm.hpp>

namespace stonewall {

// The on-screen joystick's direction, read through the framework; false (and
// `direction` left alone) while the framework has no joystick manager.
bool TryGetJoystickDirection(glm::vec2& direction);

}  // namespace stonewall
