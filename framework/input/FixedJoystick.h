#pragma once
#include "framework/input/Joystick.h"

namespace korva {

// The joystick that stays where the scene puts it; it behaves as the base control.
class FixedJoystick : public Joystick {};

}  // namespace korva
