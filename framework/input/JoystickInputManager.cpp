/*
 * Connects one joystick to the framework: Initialize subscribes two methods to the joystick's
 * press and release, and these pass each on to the manager's own subscribers and then to the bus.
 * The direction is not stored but read from the joystick on each query, and is zero when there is
 * none.
 */
#include "framework/input/JoystickInputManager.h"

#include <algorithm>
#include <cmath>

#include "framework/access/FrameworkError.h"
#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "framework/input/Joystick.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(JoystickInputManager);

namespace {
// Zero counts as positive.
float SignZeroPositive(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Dropping y and normalising again keeps a tilted transform from shortening the direction; an axis
// pointing straight up or down has no ground part and gives zero.
glm::vec2 GroundDirection(const glm::vec3& axis) {
  const glm::vec2 flat(axis.x, axis.z);
  const float length = glm::length(flat);
  return length > 0.0f ? flat / length : glm::vec2(0.0f);
}
}  // namespace

void JoystickInputManager::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("joystick", joystick);
  visitor.Field("worldUILayer", worldUILayer);
}

void JoystickInputManager::Initialize() {
  Joystick* control = joystick.Get();
  if (!control) throw FrameworkError("Field \"Joystick\" is empty");
  control->SetWorldUILayer(worldUILayer);
  control->onStartInput.Subscribe(this, &JoystickInputManager::InvokeOnStartInput);
  control->onStopInput.Subscribe(this, &JoystickInputManager::InvokeOnStopInput);
}

glm::vec2 JoystickInputManager::JoystickDirection() const {
  const Joystick* control = joystick.Get();
  return control ? control->Direction() : glm::vec2(0.0f);
}

void JoystickInputManager::SetJoystickLive(bool live) {
  if (Joystick* control = joystick.Get()) control->SetLive(live);
}

glm::vec2 JoystickInputManager::GetJoystickDirectionRelativeObject(const engine::Transform& transform) const {
  const glm::vec2 d = JoystickDirection();
  const glm::vec2 right = GroundDirection(transform.right());
  const glm::vec2 forward = GroundDirection(transform.forward());
  // For a transform facing world +x, an input of (0, 0.5) gives (0.5, 0): the zero x contributes
  // nothing, whatever its sign factor. Clamping limits each input component to the range -1 to 1.
  return std::clamp(std::fabs(d.x), 0.0f, 1.0f) * SignZeroPositive(d.x) * right +
         std::clamp(std::fabs(d.y), 0.0f, 1.0f) * SignZeroPositive(d.y) * forward;
}

void JoystickInputManager::InvokeOnStartInput() {
  onStartInput.Invoke();
  KorvaFW::CallbackSystem()->Invoke(CallbackKeys::OnInputStart, nullptr);
}

void JoystickInputManager::InvokeOnStopInput() {
  onStopInput.Invoke();
  KorvaFW::CallbackSystem()->Invoke(CallbackKeys::OnInputStop, nullptr);
}

}  // namespace korva
