/*
 * Turns a finger's screen position into a direction in input, measured from the background's
 * centre in units of its radius. Start has to run before drags take effect, since it finds the
 * canvas and centres the pivots that the measurement relies on. A drag scales the offset, zeroes
 * an unused axis, applies HandleInput and places the handle from the result, while Horizontal and
 * Vertical snap input only when read. AcceptPress, HoldsAfterRelease and Recentre are the hooks
 * through which a subclass changes press and release.
 */
#include "framework/input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "framework/input/WorldUIRaycast.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(Joystick);

namespace {
constexpr float kPi = 3.14159265358979f;
// Below this the input has no direction: its angle to up counts as 0.
constexpr double kAlmostZeroLength = 1e-15;

float AngleToUpDegrees(glm::vec2 v) {
  const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
  if (length < kAlmostZeroLength) return 0.0f;
  // Rounding could push the quotient just past 1, where acos gives NaN.
  const double cosine = std::clamp(static_cast<double>(v.y) / length, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 180.0 / kPi);
}

float SignOf(float value) { return value > 0.0f ? 1.0f : -1.0f; }
}  // namespace

void Joystick::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("worldUILayer", worldUILayer);
  visitor.Field("handleRange", handleRange);
  visitor.Field("deadZone", deadZone);
  visitor.Field("axisOptions", axisOptions);
  visitor.Field("snapX", snapX);
  visitor.Field("snapY", snapY);
  visitor.Field("background", background);
  visitor.Field("handle", handle);
  visitor.Field("live", live);
}

void Joystick::Start() {
  // Visit hands the fields over directly, so they pass through the setters here to lose a negative
  // sign.
  SetHandleRange(handleRange);
  SetDeadZone(deadZone);
  baseRect.Reset(gameObject().GetComponent<engine::RectTransform>());
  canvas.Reset(gameObject().GetComponentInParent<engine::Canvas>());
  if (!canvas) engine::Log::Error("The Joystick is not placed inside a canvas");

  if (engine::RectTransform* back = background.Get()) back->SetPivot({0.5f, 0.5f});
  if (engine::RectTransform* knob = handle.Get()) {
    knob->SetAnchorMin({0.5f, 0.5f});
    knob->SetAnchorMax({0.5f, 0.5f});
    knob->SetPivot({0.5f, 0.5f});
    knob->SetAnchoredPosition({0.0f, 0.0f});
  }
  ShowBackground(live);
}

void Joystick::SetLive(bool value) {
  if (live == value) return;
  live = value;
  if (!live) {
    // Cleared first, because an override of Recentre may read Pressed(), as the floating joystick
    // does.
    pressed = false;
    Recentre();
  }
  ShowBackground(live);
}

void Joystick::ShowBackground(bool shown) {
  if (engine::RectTransform* back = background.Get()) back->gameObject().SetActive(shown);
}

void Joystick::SetHandleRange(float value) { handleRange = std::fabs(value); }
void Joystick::SetDeadZone(float value) { deadZone = std::fabs(value); }

float Joystick::Horizontal() const { return snapX ? SnapFloat(input.x, Axis::X) : input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(input.y, Axis::Y) : input.y; }

void Joystick::OnPointerDown(const engine::PointerEventData& eventData) {
  if (!live || !AcceptPress(eventData)) return;
  pressed = true;
  // Stored before the start handlers run, so WorldUIRayReceived() already describes this press to
  // them.
  worldUIRayReceived = RaycastWorldUI(eventData, worldUILayer);
  onStartInput.Invoke();
}

void Joystick::OnDrag(const engine::PointerEventData& eventData) {
  // Not set up yet (its first frame is still to come), or outside any canvas.
  if (!live || !canvas || !background) return;
  cam = nullptr;
  glm::vec2 centre;
  if (!BackgroundCentre(centre)) return;
  const glm::vec2 radius = Radius();
  // With a radius of 100 units and a scale factor of 2, a finger 100 pixels right of the centre
  // gives 100 / 200 = 0.5.
  input = (eventData.position - centre) / (radius * canvas->scaleFactor());
  if (axisOptions == korva::AxisOptions::Horizontal) input.y = 0.0f;
  if (axisOptions == korva::AxisOptions::Vertical) input.x = 0.0f;
  const float magnitude = glm::length(input);
  HandleInput(magnitude, magnitude > 0.0f ? input / magnitude : glm::vec2(0.0f), radius, cam);
  if (engine::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 /*radius*/,
                           const engine::Camera* /*cam*/) {
  // Works on the input member itself. With a dead zone of 0.2, lengths up to and including 0.2
  // become zero, 0.5 passes unscaled and 1.5 is cut to 1.
  if (magnitude > deadZone) {
    if (magnitude > 1.0f) input = normalised;
  } else {
    input = glm::vec2(0.0f);
  }
}

void Joystick::OnPointerUp(const engine::PointerEventData& eventData) {
  if (!live) return;
  pressed = pressed && HoldsAfterRelease(eventData);
  // The stop handlers can still read the last direction, since input is zeroed after them.
  onStopInput.Invoke();
  Recentre();
}

bool Joystick::AcceptPress(const engine::PointerEventData& /*eventData*/) { return true; }

bool Joystick::HoldsAfterRelease(const engine::PointerEventData& /*eventData*/) const { return false; }

void Joystick::Recentre() {
  input = glm::vec2(0.0f);
  if (engine::RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({0.0f, 0.0f});
}

float Joystick::SnapFloat(float value, Axis snapAxis) const {
  if (value == 0.0f) return value;
  if (axisOptions == korva::AxisOptions::Both) {
    // The angle runs from 0 (up) to 180 (down), the same for left and right. An input of (0.9,
    // 0.1) lies about 84 degrees from up, so y snaps to 0 and x to 1; (0.5, 0.5) lies at 45 and
    // both snap to 1.
    const float angle = AngleToUpDegrees(input);
    if (snapAxis == Axis::X) return angle < 22.5f || angle > 157.5f ? 0.0f : SignOf(value);
    return angle > 67.5f && angle < 112.5f ? 0.0f : SignOf(value);
  }
  return SignOf(value);
}

bool Joystick::BackgroundCentre(glm::vec2& centre) const {
  // The background's pivot sits at its centre (set up on the first frame), and
  // the pivot is the origin of its own space.
  return background && background->LocalPointToScreenPoint({0.0f, 0.0f}, centre);
}

glm::vec2 Joystick::Radius() const { return background ? background->sizeDelta() * 0.5f : glm::vec2(0.0f); }

bool Joystick::StickScreenArea(glm::vec2& centre, glm::vec2& reach) const {
  if (!live || !canvas || !background || !isActiveAndEnabled() || !BackgroundCentre(centre)) return false;
  reach = Radius() * canvas->scaleFactor();
  // A background without width or height offers no stick area.
  return reach.x > 0.0f && reach.y > 0.0f;
}

}  // namespace korva
