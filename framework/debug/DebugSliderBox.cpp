#include "framework/debug/DebugSliderBox.h"

#include <charconv>

#include "framework/access/FrameworkError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(DebugSliderBox);

void DebugSliderBox::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("slider", slider);
  visitor.Field("valueText", valueText);
}

void DebugSliderBox::Start() {
  if (!slider || !valueText) {
    throw FrameworkError("DebugSliderBox on \"" + gameObject().name() + "\" needs its slider and value text");
  }
  slider->onValueChanged.Subscribe(this, &DebugSliderBox::OnValueChanged);
  OnValueChanged(slider->value());
}

float DebugSliderBox::SliderValue() const { return slider->value(); }

std::string DebugSliderBox::FormatValue(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

void DebugSliderBox::OnValueChanged(float value) {
  valueText->text = FormatValue(slider->value());
  if (!onValueChanged.Empty()) onValueChanged.Invoke(value);
}

}  // namespace korva
