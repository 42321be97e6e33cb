/*
 * Registers the fixed joystick as a component, adding no behaviour to Joystick.
 */
#include "framework/input/FixedJoystick.h"

#include "platform/content/ComponentRegistry.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(FixedJoystick);

}  // namespace korva
