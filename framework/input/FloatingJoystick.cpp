/*
 * Moves the joystick's background under the finger on a press and back on release, by overriding
 * the hooks that Joystick calls from its pointer handlers. The base calls AcceptPress before it
 * marks the press, so Pressed() there tells of an earlier finger, and calls Recentre after it has
 * settled the release, so Pressed() there tells whether a finger still steers.
 */
#include "framework/input/FloatingJoystick.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(FloatingJoystick);

void FloatingJoystick::Start() {
  Joystick::Start();
  if (const engine::RectTransform* back = background.Get()) restPosition = back->anchoredPosition();
}

void FloatingJoystick::OnDrag(const engine::PointerEventData& eventData) {
  if (Live() && !Pressed()) Joystick::OnPointerDown(eventData);
  Joystick::OnDrag(eventData);
}

bool FloatingJoystick::AcceptPress(const engine::PointerEventData& eventData) {
  if (Pressed()) return true;
  pressPointer = eventData.pointerId;
  engine::RectTransform* back = background.Get();
  const engine::Canvas* canvas = CanvasAbove();
  glm::vec2 centre;
  if (!back || !canvas || canvas->scaleFactor() <= 0.0f || !BackgroundCentre(centre)) return true;
  // Where it rests now: a layout for the screen's shape may have moved it since.
  restPosition = back->anchoredPosition();
  // Pixels become canvas units: at scale factor 2, a press 100 pixels right of the centre shifts
  // the background by 50.
  back->SetAnchoredPosition(back->anchoredPosition() + (eventData.position - centre) / canvas->scaleFactor());
  return true;
}

bool FloatingJoystick::HoldsAfterRelease(const engine::PointerEventData& eventData) const {
  return eventData.pointerId != pressPointer;
}

void FloatingJoystick::Recentre() {
  Joystick::Recentre();
  if (Pressed()) return;
  if (engine::RectTransform* back = background.Get()) back->SetAnchoredPosition(restPosition);
}

}  // namespace korva
