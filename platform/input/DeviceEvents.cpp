/*
 * Builds SDL events from plain values and posts them on SDL's event queue. Each public method
 * starts from a zeroed SDL_Event, fills in the type and the fields for its device, and hands it to
 * Push, which stamps the time and queues it. Nothing reacts within the call: the event waits until
 * the queue is next read.
 */
#include "platform/input/DeviceEvents.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Must differ from SDL_MOUSE_TOUCHID, or a made-up finger would pass for a mouse click.
constexpr SDL_TouchID kTouchDevice = 1;

SDL_Scancode ScancodeOf(InputKey key) {
  switch (key) {
    case InputKey::W:
      return SDL_SCANCODE_W;
    case InputKey::A:
      return SDL_SCANCODE_A;
    case InputKey::S:
      return SDL_SCANCODE_S;
    case InputKey::D:
      return SDL_SCANCODE_D;
    case InputKey::Up:
      return SDL_SCANCODE_UP;
    case InputKey::Down:
      return SDL_SCANCODE_DOWN;
    case InputKey::Left:
      return SDL_SCANCODE_LEFT;
    case InputKey::Right:
      return SDL_SCANCODE_RIGHT;
    case InputKey::Space:
      return SDL_SCANCODE_SPACE;
  }
  // Reached only by a value outside the enumerators.
  return SDL_SCANCODE_UNKNOWN;
}

bool Push(SDL_Event& event) {
  // SDL_WasInit returns the mask of running subsystems, so zero means there is no event queue.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
  event.common.timestamp = SDL_GetTicks();
  // SDL answers 1 when queued, 0 when an event filter dropped it and a negative number on error;
  // the last two both become false.
  return SDL_PushEvent(&event) == 1;
}

}  // namespace

bool DeviceEvents::PushKey(InputKey key, bool down, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = ScancodeOf(key);
  // The key symbol follows the current keyboard layout, while InputSystem steers by the scancode.
  event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
  return Push(event);
}

bool DeviceEvents::PushPadAxis(int pad, PadAxis axis, float value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = pad;
  event.caxis.axis = axis == PadAxis::LeftX ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
  // Clamping before the cast keeps the value within Sint16: 1 gives 32767, -1 gives -32767, and 2
  // is treated as 1.
  event.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  return Push(event);
}

bool DeviceEvents::PushPadButton(int pad, PadButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.which = pad;
  event.cbutton.button = button == PadButton::A ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B;
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return Push(event);
}

bool DeviceEvents::PushFinger(FingerPhase phase, long long fingerId, glm::vec2 position, bool fromMouse) {
  SDL_Event event{};
  event.type = phase == FingerPhase::Down ? SDL_FINGERDOWN : phase == FingerPhase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
  event.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : kTouchDevice;
  event.tfinger.fingerId = fingerId;
  event.tfinger.x = position.x;
  event.tfinger.y = position.y;
  event.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
  return Push(event);
}

bool DeviceEvents::PushMouseButton(bool down, glm::ivec2 point, bool fromTouch) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  // InputSystem drops events marked SDL_TOUCH_MOUSEID; 0 passes as an ordinary mouse.
  event.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = point.x;
  event.button.y = point.y;
  return Push(event);
}

bool DeviceEvents::PushMouseMotion(glm::ivec2 point, bool leftHeld, bool fromTouch) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  // For motion, state is a mask of the buttons held, not pressed or released.
  event.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
  event.motion.x = point.x;
  event.motion.y = point.y;
  return Push(event);
}

bool DeviceEvents::PushWindowShown(unsigned int windowId, bool shown) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = shown ? SDL_WINDOWEVENT_RESTORED : SDL_WINDOWEVENT_MINIMIZED;
  return Push(event);
}

}  // namespace engine
