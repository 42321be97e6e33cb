/*
 * Maps a number in a range to and from a fraction along the slider. Presses and drags go through
 * MoveTo, which turns the screen position into a fraction and passes it by SetNormalizedValue to
 * SetValue, the one place that raises onValueChanged. UpdateVisuals goes the other way and writes
 * the fraction into the anchors of the fill and the handle. The range and the direction are plain
 * fields, so changing them moves nothing until UpdateVisuals next runs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::Visit(FieldVisitor& visitor) {
  visitor.Field("minValue", minValue);
  visitor.Field("maxValue", maxValue);
  visitor.Field("value", value_);
  visitor.Field("wholeNumbers", wholeNumbers);
  visitor.Field("interactable", interactable);
  visitor.Field("direction", direction);
  visitor.Field("fillRect", fillRect);
  visitor.Field("handleRect", handleRect);
}

// A loaded value has not passed through Clamp, so that happens here, without telling the handlers.
void Slider::Awake() {
  value_ = Clamp(value_);
  UpdateVisuals();
}

float Slider::Clamp(float value) const {
  // A range given upside down still holds the value between its ends.
  const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  // Compared after clamping, so pushing past an end already reached raises nothing. Below, the
  // value is stored before the handlers run, so they can read it back.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. An upside-down range from 10 to 0 works: value 7.5 gives
  // -2.5 / -10 = 0.25.
  if (minValue == maxValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }

bool Slider::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Slider::UpdateVisuals() {
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const float fraction = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 low = fill->anchorMin(), high = fill->anchorMax();
    // At fraction 0.3 a reversed fill spans anchors 0.7 to 1 and the handle sits at 0.7. The other
    // axis keeps its anchors.
    low[axis] = reversed ? 1.0f - fraction : 0.0f;
    high[axis] = reversed ? 1.0f : fraction;
    fill->SetAnchorMin(low);
    fill->SetAnchorMax(high);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 low = handle->anchorMin(), high = handle->anchorMax();
    low[axis] = high[axis] = reversed ? 1.0f - fraction : fraction;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
  }
}

void Slider::OnPointerDown(const PointerEventData& eventData) { MoveTo(eventData); }

void Slider::OnDrag(const PointerEventData& eventData) { MoveTo(eventData); }

void Slider::MoveTo(const PointerEventData& eventData) {
  if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  const RectTransform* area = nullptr;
  // The anchors of the handle and the fill are fractions of their parent, so the pointer is
  // measured there. A parent without a RectTransform passes the choice on.
  for (const Ref<RectTransform>* part : {&handleRect, &fillRect}) {
    if (const RectTransform* r = part->Get(); r && !area && r->gameObject().parent()) {
      area = r->gameObject().parent()->GetComponent<RectTransform>();
    }
  }
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  glm::vec2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(*area, eventData.position, local)) return;
  const Rect rect = area->rect();
  const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
  const float span = rect.size()[axis];
  if (span <= 0.0f) return;
  // The local point is relative to the pivot, hence the subtraction: with the rectangle from -50
  // and a span of 100, 25 gives 0.75, or 0.25 when reversed.
  float fraction = std::clamp((local[axis] - rect.min()[axis]) / span, 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) fraction = 1.0f - fraction;
  SetNormalizedValue(fraction);
}

}  // namespace engine
