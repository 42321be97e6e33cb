#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::Visit(FieldVisitor& visitor) {
  visitor.Field("minValue", minValue);
  visitor.Field("maxValue", maxValue);
  visitor.Field("value", value_);
}

float Slider::Clamp(float value) const {
  // A range given upside down still holds the value between its ends.
  return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) { value_ = Clamp(value); }

}  // namespace engine
