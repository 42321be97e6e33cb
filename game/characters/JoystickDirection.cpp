/*
 * Copies the joystick manager's current direction to the caller, checking that the framework
 * instance exists before asking it for the manager.
 */
#include "game/characters/JoystickDirection.h"

#include "framework/access/KorvaFW.h"
#include "framework/input/JoystickInputManager.h"

namespace stonewall {

bool TryGetJoystickDirection(glm::vec2& direction) {
  if (!korva::KorvaFW::Instance()) return false;
  const korva::JoystickInputManager* input = korva::KorvaFW::JoystickInputManager();
  if (!input) return false;
  direction = input->JoystickDirection();
  return true;
}

}  // namespace stonewall
