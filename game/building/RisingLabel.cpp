/*
 * Works out a label's height and opacity from the time since activation. Awake stores the starting
 * position, OnEnable resets the clock and Update advances it; both then call Show, which computes
 * from the stored start, so a reused label does not drift.
 */
#include "game/building/RisingLabel.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(RisingLabel)

void RisingLabel::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_label", _label);
  visitor.Field("_group", _group);
  visitor.Field("_riseSpeed", _riseSpeed);
  visitor.Field("_fadeDelay", _fadeDelay);
  visitor.Field("_fadeDuration", _fadeDuration);
}

void RisingLabel::Awake() {
  if (engine::GameObject* label = _label.Get()) _startPosition = label->transform().localPosition();
}

void RisingLabel::OnEnable() {
  _elapsed = 0.0f;
  Show();
}

void RisingLabel::Update() {
  _elapsed += engine::Time::deltaTime;
  Show();
}

void RisingLabel::Show() {
  if (engine::GameObject* label = _label.Get()) {
    label->transform().SetLocalPosition(_startPosition + glm::vec3(0.0f, _riseSpeed * _elapsed, 0.0f));
  }
  if (engine::CanvasGroup* group = _group.Get()) {
    // With the default delay 0.7 and duration 0.6, 1.0 s gives 0.5, so half opacity. Negative
    // values during the delay clamp to 0; a zero duration skips the division and hides the label
    // at once after the delay.
    const float fading = _fadeDuration > 0.0f ? (_elapsed - _fadeDelay) / _fadeDuration : (_elapsed > _fadeDelay ? 1.0f : 0.0f);
    group->alpha = 1.0f - std::clamp(fading, 0.0f, 1.0f);
  }
}

}  // namespace stonewall
