#pragma once
#include <glm/glm.hpp>
#include <map>
#include <utility>

#include "platform/app/WindowListener.h"
#include "platform/input/StickSteering.h"
#include "platform/input/VirtualStick.h"

namespace engine {

class SdlWindow;

// The devices' way into the UI: an engine module (Engine::Current().Module<InputSystem>())
// that listens to the window's SDL events and hands them to the EventSystem as
// pointer events, during the frame's input phase.
//
// - Touch: each finger is a pointer; positions become pixels with the origin at
//   the lower-left corner.
// - Mouse: the left button arrives as a touch (SDL_HINT_MOUSE_TOUCH_EVENTS) and is
//   taken from there only, so a click is delivered once; with that switched off
//   the mouse's own left-button events are used. Mouse events SDL makes of
//   touches are always dropped.
// - Keyboard (WASD, arrows) and the gamepad's left stick steer the on-screen stick
//   through a pointer of their own; letting go of every key, or the stick coming
//   to rest, lifts it. Space and the gamepad's A tap it.
class InputSystem : public WindowListener {
 public:
  InputSystem() = default;
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Starts listening to the window (and opens the game controllers). The window
  // must outlive the attachment: Detach before closing it. As a module made after
  // the renderer's, this one goes first on its own.
  void Attach(SdlWindow& window);
  void Detach();
  bool attached() const { return window_ != nullptr; }

  void OnRawEvent(const void* sdlEvent) override;
  void OnFocusChanged(bool hasFocus) override;
  // Hidden is as good as unfocused: nothing stays held.
  void OnShownChanged(bool shown) override { OnFocusChanged(shown); }

  // A rumble on the first open gamepad that can; false when none can.
  bool Rumble(float lowFrequency, float highFrequency, int milliseconds);

  const VirtualStick& stick() const { return stick_; }
  // Whether a click of the left mouse button arrives as a touch (then mouse button
  // events are not used, so that a click is not delivered twice).
  bool mouseClicksAsTouches() const;
  // On by default from Attach; the SDL_MOUSE_TOUCH_EVENTS environment variable wins.
  void SetMouseClicksAsTouches(bool on);

 private:
  void OnFinger(const void* event);
  void OnMouse(const void* event);
  void OnKey(const void* event);
  void OnController(const void* event);
  void Steer();
  int AcquireFingerPointer(long long touchId, long long fingerId);
  bool FingerPointer(long long touchId, long long fingerId, int& pointer) const;
  glm::vec2 MouseToPixels(int x, int y) const;
  void OpenController(int deviceIndex);
  void CloseControllers();

  SdlWindow* window_ = nullptr;
  bool controllersStarted_ = false;
  std::map<std::pair<long long, long long>, int> fingers_;
  std::map<int, void*> controllers_;  // instance id -> SDL_GameController*
  StickSteering steering_;
  VirtualStick stick_;
};

}  // namespace engine
