/*
 * Scales the parent object down on a press and back on release, and relays both events to the
 * referenced button when there is one. Start must run first, since it picks the object that
 * SetTargetScale changes.
 */
#include "framework/ui/PointDownAnimation.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(PointDownAnimation)

void PointDownAnimation::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_scaleMultiplier", _scaleMultiplier);
  visitor.Field("_button", _button);
}

void PointDownAnimation::Start() {
  _target.Reset(gameObject().parent());
  _startScale = glm::vec3(1.0f);
}

void PointDownAnimation::OnPointerDown(const engine::PointerEventData& eventData) {
  // The multiplier applies to the fixed normal scale, not to the current one, so repeated presses
  // do not add up: 0.8 gives 0.8 each time, not 0.64.
  SetTargetScale(_startScale * _scaleMultiplier);
  if (engine::Button* button = _button.Get()) button->OnPointerDown(eventData);
}

void PointDownAnimation::OnPointerUp(const engine::PointerEventData& eventData) {
  SetTargetScale(_startScale);
  if (engine::Button* button = _button.Get()) {
    button->OnPointerUp(eventData);
    button->OnPointerClick(eventData);
  }
}

void PointDownAnimation::SetTargetScale(const glm::vec3& scale) {
  if (engine::GameObject* target = _target.Get()) target->transform().SetLocalScale(scale);
}

}  // namespace korva
