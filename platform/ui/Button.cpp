/*
 * Keeps a pressed flag from pointer events and derives the target graphic's tint from it and from
 * interactability. The down and up handlers change the flag and refresh the tint, as do enabling
 * and each LateUpdate. Clicks are tested on their own and do not consult the flag.
 */
#include "platform/ui/Button.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);

void Button::Visit(FieldVisitor& visitor) {
  visitor.Field("interactable", interactable);
  visitor.Field("targetGraphic", targetGraphic);
  visitor.Field("normalColor", normalColor);
  visitor.Field("pressedColor", pressedColor);
  visitor.Field("disabledColor", disabledColor);
  visitor.Field("pressedScale", pressedScale);
}

void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  pressed_ = false;
  // Back to white, so that the pressed or disabled colour does not stay behind.
  if (Graphic* target = Target()) target->SetTint(glm::vec4(1.0f));
}

// Interactability can change from outside (a field, a canvas group): follow it.
void Button::LateUpdate() { ApplyLook(); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::OnPointerDown(const PointerEventData& eventData) {
  if (eventData.button != 0 || !IsInteractable()) return;
  pressed_ = true;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEventData& eventData) {
  if (eventData.button != 0) return;
  // Interactability is not tested here: a release clears the flag in either case.
  pressed_ = false;
  ApplyLook();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
  if (eventData.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

Graphic* Button::Target() const {
  if (Graphic* set = targetGraphic.Get()) return set;
  return gameObject().GetComponent<Graphic>();
}

void Button::ApplyLook() {
  const bool usable = IsInteractable();
  // Losing interactability during a press drops the press for good; regaining it shows the normal
  // colour until the next pointer down.
  if (!usable) pressed_ = false;
  Graphic* target = Target();
  if (!target) return;
  target->SetTint(!usable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace engine
