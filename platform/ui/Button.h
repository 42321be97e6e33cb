#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

// A pressable element: while a pointer holds it, its graphic takes the pressed
// tint and the element shrinks to pressedScale (a look only: the layout and the
// hit area stay); a release over it raises onClick. A button that is not
// interactable (itself, or through a canvas group) shows the disabled tint and
// ignores pointers, though it still catches them.
class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  bool interactable = true;
  // The graphic tinted; the Graphic on the button's own object when not set.
  Ref<Graphic> targetGraphic;
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;
  HandlerList<> onClick;

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerClick(const PointerEventData& eventData) override;

  // Its own flag, and no canvas group above it turning interaction off.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The scale the element shows at now.
  float visualScale() const { return pressed_ ? pressedScale : 1.0f; }

 private:
  Graphic* Target() const;
  // Puts the tint of the current state on the target graphic.
  void ApplyLook();

  bool pressed_ = false;
};

}  // namespace engine
