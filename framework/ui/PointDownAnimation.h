#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class Button;
}

namespace korva {

// A press effect for a button: it sits on an element that takes the pointer in
// the button's place, shrinks its parent (the container) while pressed and hands
// the press and release on to the button, with a click on every release, also one
// outside the element. The button must not be above this element, or it would
// get the event system's own click as well.
class PointDownAnimation : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  // Takes the parent as the container and (1, 1, 1) as its normal scale.
  void Start() override;

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  float ScaleMultiplier() const { return _scaleMultiplier; }
  engine::Button* TargetButton() const { return _button.Get(); }
  engine::GameObject* Target() const { return _target.Get(); }

 private:
  void SetTargetScale(const glm::vec3& scale);

  float _scaleMultiplier = 0.8f;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _target;
  glm::vec3 _startScale{1.0f};
};

}  // namespace korva
