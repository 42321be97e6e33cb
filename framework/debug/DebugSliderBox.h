#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace korva {

// One tuning row of the debug panel: a slider, the text showing its value, and
// the subscribers of its changes.
class DebugSliderBox : public engine::Component {
 public:
  using Handler = engine::Handler<float>;

  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> valueText;

  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  float SliderValue() const;
  void SubscribeOnValueChanged(Handler handler) { onValueChanged.Subscribe(std::move(handler)); }
  void UnsubscribeOnValueChanged(const Handler& handler) { onValueChanged.Unsubscribe(handler); }

  // The value as the row shows it: shortest text that reads back as the same float.
  static std::string FormatValue(float value);

 private:
  void OnValueChanged(float value);

  engine::HandlerList<float> onValueChanged;
};

}  // namespace korva
