/*
 * Ties a slider to the text beside it and passes its changes on to the row's own subscribers.
 * Start makes the link, and from then on the slider drives OnValueChanged.
 */
#include "framework/debug/DebugSliderBox.h"

#include "framework/access/FrameworkError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/ShortestFloatText.h"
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
  // Called once by hand so that the text shows the starting value before any move. Handlers
  // subscribed before Start receive this value as well.
  OnValueChanged(slider->value());
}

float DebugSliderBox::SliderValue() const { return slider->value(); }

std::string DebugSliderBox::FormatValue(float value) {
  return engine::ShortestFloatText(value);
}

void DebugSliderBox::OnValueChanged(float value) {
  // The text is updated before the subscribers run, so they find the row already showing the new
  // value.
  valueText->text = FormatValue(slider->value());
  if (!onValueChanged.Empty()) onValueChanged.Invoke(value);
}

}  // namespace korva
