#pragma once
#include <glm/glm.hpp>

#include "framework/input/AxisOptions.h"
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/input/IStickTarget.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace korva {

// The on-screen joystick: a circular background with a handle that follows the
// finger. A press tells the world-UI receivers under the finger and the start
// subscribers; drags steer; the release tells the stop subscribers and recentres.
// Keys and gamepad sticks steer it through the same pointer events (IStickTarget).
// The control is live (shown, steering) or dormant: a dormant one draws no
// background, ignores pointers and offers no stick area, so a screen where the
// stick does nothing neither shows nor feeds it.
class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler,
                 public engine::IStickTarget {
 public:
  engine::HandlerList<> onStartInput;
  engine::HandlerList<> onStopInput;
  engine::Ref<engine::RectTransform> background;
  engine::Ref<engine::RectTransform> handle;  // a child of the background

  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  float Horizontal() const;
  float Vertical() const;
  glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }

  float HandleRange() const { return handleRange; }
  void SetHandleRange(float value);
  float DeadZone() const { return deadZone; }
  void SetDeadZone(float value);
  korva::AxisOptions AxisOptions() const { return axisOptions; }
  void SetAxisOptions(korva::AxisOptions value) { axisOptions = value; }
  bool SnapX() const { return snapX; }
  void SetSnapX(bool value) { snapX = value; }
  bool SnapY() const { return snapY; }
  void SetSnapY(bool value) { snapY = value; }

  bool Live() const { return live; }
  // Going dormant drops the press in progress without a stop notification and
  // recentres the handle; pointers are ignored until it is live again.
  void SetLive(bool value);

  int WorldUILayer() const { return worldUILayer; }
  void SetWorldUILayer(int layerMask) { worldUILayer = layerMask; }
  // Whether the last press told at least one world-UI receiver.
  bool WorldUIRayReceived() const { return worldUIRayReceived; }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  bool StickScreenArea(glm::vec2& centre, glm::vec2& reach) const override;

 protected:
  // The dead-zone and clamping step of a drag; `normalised` is the input's direction.
  virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, const engine::Camera* cam);

  // Called with each live press before its notifications; false drops the press
  // (no ray, no start notification). The base takes every one.
  virtual bool AcceptPress(const engine::PointerEventData& eventData);
  // Whether the control still follows its press after this release (the release
  // still notifies and zeroes the input). The base lets go on every release.
  virtual bool HoldsAfterRelease(const engine::PointerEventData& eventData) const;
  // After a release or when going dormant: input zero, the handle at the centre.
  virtual void Recentre();
  // Between a live press the control took and its release (or going dormant).
  bool Pressed() const { return pressed; }
  // The background's centre on the screen, in pixels.
  bool BackgroundCentre(glm::vec2& centre) const;
  engine::Canvas* CanvasAbove() const { return canvas.Get(); }

  glm::vec2 input{0.0f};

 private:
  enum class Axis { X, Y };
  float SnapFloat(float value, Axis snapAxis) const;
  glm::vec2 Radius() const;
  void ShowBackground(bool shown);

  int worldUILayer = 0;
  float handleRange = 1.0f;
  float deadZone = 0.0f;
  korva::AxisOptions axisOptions = korva::AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
  engine::Ref<engine::RectTransform> baseRect;
  engine::Ref<engine::Canvas> canvas;
  // Our canvases are overlays or world planes: neither is drawn through a canvas
  // camera of its own, so this stays empty; it is kept for HandleInput's overrides.
  const engine::Camera* cam = nullptr;
  bool worldUIRayReceived = false;
  bool live = true;
  bool pressed = false;
};

}  // namespace korva
