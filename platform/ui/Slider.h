#pragma once
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"

namespace engine {

class RectTransform;

// A UI slider: a value kept within [minValue, maxValue] that announces every
// change, shown by a fill stretched from the start to the value and a handle at the
// value. Pressing or dragging on it moves the value to the pointer, measured along
// the handle's parent rectangle (else the fill's parent, else its own).
class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler {
 public:
  // Content stores the number.
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  // Raised with the new value whenever SetValue changes it.
  HandlerList<float> onValueChanged;

  void Visit(FieldVisitor& visitor) override;
  void Awake() override;

  float value() const { return value_; }
  // Clamps to the range; raises onValueChanged only when the value changes.
  void SetValue(float value);
  // Sets the value without announcing it (content loading, resets).
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range, from 0 to 1.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

  // Its own flag, and no canvas group above it turning interaction off.
  bool IsInteractable() const;

 private:
  float Clamp(float value) const;
  // Places the fill's and the handle's anchors at the value.
  void UpdateVisuals();
  void MoveTo(const PointerEventData& eventData);

  float value_ = 0.0f;
};

}  // namespace engine
