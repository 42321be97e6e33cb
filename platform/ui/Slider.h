#pragma once
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"

namespace engine {

// A UI slider's value model: a value kept within [minValue, maxValue] that
// announces every change.
class Slider : public Behaviour {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  // Raised with the new value whenever SetValue changes it.
  HandlerList<float> onValueChanged;

  void Visit(FieldVisitor& visitor) override;

  float value() const { return value_; }
  // Clamps to the range; raises onValueChanged only when the value changes.
  void SetValue(float value);
  // Sets the value without announcing it (content loading, resets).
  void SetValueWithoutNotify(float value);

 private:
  float Clamp(float value) const;

  float value_ = 0.0f;
};

}  // namespace engine
