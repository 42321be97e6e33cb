/*
 * Turns a window's SDL events into pointer events for the UI. OnRawEvent sorts them by type: the
 * finger and mouse handlers convert positions to pixels and call the EventSystem directly, while
 * the key and gamepad handlers update steering_, whose result Steer passes to stick_. fingers_
 * holds the pointer number of a finger from its down to its up, and controllers_ the open
 * gamepads. Attach starts the flow, and Detach must run while the window still exists, because it
 * removes the listener from it.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/input/PointerIds.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace engine {
namespace {

// Leaves `key` unset when it returns false, so read it only after true.
bool SteerKeyOf(SDL_Scancode code, SteerKey& key) {
  switch (code) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP:
      key = SteerKey::Up;
      return true;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN:
      key = SteerKey::Down;
      return true;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT:
      key = SteerKey::Left;
      return true;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT:
      key = SteerKey::Right;
      return true;
    default:
      return false;
  }
}

// The negative side of Sint16 reaches one further than the positive: -32768 / 32767 falls just
// below -1 and is clamped.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Maps 0 to 1 onto the motor's full 16-bit range: 0.5 becomes 32767, and anything above 1 becomes
// 65535.
Uint16 Strength(float fraction) { return static_cast<Uint16>(std::clamp(fraction, 0.0f, 1.0f) * 65535.0f); }

}  // namespace

InputSystem::~InputSystem() { Detach(); }

void InputSystem::Attach(SdlWindow& window) {
  // Attaching again, even to the same window, first undoes the earlier attachment, so the listener
  // is not registered twice.
  Detach();
  window_ = &window;
  window.AddListener(*this);
  // A click then also arrives as a touch, and the touch path serves both.
  SetMouseClicksAsTouches(true);
  // A failure costs only the gamepads; touch, mouse and keys work on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    controllersStarted_ = true;  // controllers present now arrive as device-added events
  } else {
    Log::Warning(std::string("input: no gamepad support: ") + SDL_GetError());
  }
}

void InputSystem::Detach() {
  // Makes a second Detach, or the destructor after one, do nothing.
  if (!window_) return;
  window_->RemoveListener(*this);
  window_ = nullptr;
  // The handles are closed before the subsystem they belong to shuts down.
  CloseControllers();
  // SDL counts the users of a subsystem, so only a successful start may be paired with a quit.
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersStarted_ = false;
  fingers_.clear();
  steering_.Clear();
}

// Asks SDL each time instead of remembering the last setting, since the environment variable can
// override it. An unset hint reads as off.
bool InputSystem::mouseClicksAsTouches() const {
  return SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE) == SDL_TRUE;
}

void InputSystem::SetMouseClicksAsTouches(bool on) { SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, on ? "1" : "0"); }

void InputSystem::OnRawEvent(const void* sdlEvent) {
  const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(sdlEvent);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      OnMouse(sdlEvent);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(sdlEvent);
      break;
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      OnController(sdlEvent);
      break;
    default:
      break;
  }
}

void InputSystem::OnFocusChanged(bool hasFocus) {
  if (hasFocus) return;
  // Nothing held survives the game losing focus: the releases might never come.
  EventSystem& events = EventSystem::Current();
  // Each finger is lifted where its pointer last was; one the event system no longer holds pressed
  // gets no Up.
  for (const auto& [finger, pointer] : fingers_) {
    if (const PointerEventData* state = events.PressedPointer(pointer)) {
      events.Pointer(PointerPhase::Up, pointer, state->position);
    }
  }
  // Later motion or up events of these fingers find no entry and are dropped until they touch down
  // again.
  fingers_.clear();
  // A key still physically held stays without effect until pressed anew, because OnKey ignores
  // repeats.
  steering_.Clear();
  stick_.Release(events);
}

void InputSystem::OnFinger(const void* sdlEvent) {
  const SDL_TouchFingerEvent& finger = static_cast<const SDL_Event*>(sdlEvent)->tfinger;
  // Scales by the screen size and flips y: on an 800 x 600 screen, a finger at (0.25, 0.25) lands
  // on pixel (200, 450).
  const glm::vec2 pixels(finger.x * static_cast<float>(Screen::width),
                         (1.0f - finger.y) * static_cast<float>(Screen::height));
  EventSystem& events = EventSystem::Current();
  if (finger.type == SDL_FINGERDOWN) {
    events.Pointer(PointerPhase::Down, AcquireFingerPointer(finger.touchId, finger.fingerId), pixels);
    return;
  }
  int pointer = 0;
  if (!FingerPointer(finger.touchId, finger.fingerId, pointer)) return;  // never went down here
  if (finger.type == SDL_FINGERMOTION) {
    events.Pointer(PointerPhase::Move, pointer, pixels);
  } else {
    // The entry goes before the Up is delivered, so the pointer number is already free while the
    // handlers run.
    fingers_.erase({finger.touchId, finger.fingerId});
    events.Pointer(PointerPhase::Up, pointer, pixels);
  }
}

int InputSystem::AcquireFingerPointer(long long touchId, long long fingerId) {
  // The touch device is part of the key because finger ids need only be unique within one device.
  const auto key = std::make_pair(touchId, fingerId);
  if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
  int id = PointerIds::FirstFinger;
  // Tries numbers upwards until no finger has one: with 0 and 2 taken, the new finger gets 1.
  for (bool taken = true; taken; ) {
    taken = std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; });
    if (taken) ++id;
  }
  fingers_[key] = id;
  return id;
}

bool InputSystem::FingerPointer(long long touchId, long long fingerId, int& pointer) const {
  auto it = fingers_.find({touchId, fingerId});
  if (it == fingers_.end()) return false;
  pointer = it->second;
  return true;
}

void InputSystem::OnMouse(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  // Made by SDL from a touch, which is delivered already; or a click that also
  // arrives as a touch.
  const Uint32 which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
  // While clicks arrive as touches, this drops plain hover motion too.
  if (which == SDL_TOUCH_MOUSEID || mouseClicksAsTouches()) return;
  EventSystem& events = EventSystem::Current();
  if (event.type == SDL_MOUSEMOTION) {
    events.Pointer(PointerPhase::Move, PointerIds::Mouse, MouseToPixels(event.motion.x, event.motion.y));
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) return;
  const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
  events.Pointer(phase, PointerIds::Mouse, MouseToPixels(event.button.x, event.button.y));
}

glm::vec2 InputSystem::MouseToPixels(int x, int y) const {
  // Mouse positions are window points from the top-left corner; a high-DPI
  // drawable has more pixels than the window has points.
  glm::vec2 scale(1.0f);
  if (window_) {
    const glm::ivec2 points = window_->windowSize();
    const glm::ivec2 pixels = window_->drawableSize();
    // A window without any size would divide by zero, so it keeps the scale of 1.
    if (points.x > 0 && points.y > 0) scale = glm::vec2(pixels) / glm::vec2(points);
  }
  // With 800 x 600 points on a 1600 x 1200 drawable and a screen height of 1200, the point (100,
  // 50) becomes pixel (200, 1100).
  return {static_cast<float>(x) * scale.x, static_cast<float>(Screen::height) - static_cast<float>(y) * scale.y};
}

void InputSystem::OnKey(const void* sdlEvent) {
  const SDL_KeyboardEvent& key = static_cast<const SDL_Event*>(sdlEvent)->key;
  // Without this, holding Space would tap again and again.
  if (key.repeat) return;
  const bool down = key.type == SDL_KEYDOWN;
  SteerKey direction;
  if (SteerKeyOf(key.keysym.scancode, direction)) {
    // Stored by scancode, so with W and Up both held, letting go of one leaves the other steering.
    steering_.SetKey(key.keysym.scancode, direction, down);
    Steer();
  } else if (key.keysym.scancode == SDL_SCANCODE_SPACE && down) {
    stick_.Tap(EventSystem::Current());
  }
}

void InputSystem::OnController(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a device index; in the other controller events it is the
      // instance id.
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(event.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        controllers_.erase(it);
      }
      // Otherwise the last deflection of an unplugged gamepad would go on steering.
      steering_.RemovePad(event.cdevice.which);
      Steer();
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const SDL_ControllerAxisEvent& axis = event.caxis;
      if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      // An event carries one axis, so the other comes from the stored value: from (0.5, 0), a raw
      // y of 32767 gives (0.5, -1).
      glm::vec2 value = steering_.PadStick(axis.which);
      // SDL's y grows downwards; ours grows upwards.
      if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        value.x = AxisValue(axis.value);
      } else {
        value.y = -AxisValue(axis.value);
      }
      steering_.SetPadStick(axis.which, value);
      Steer();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A) stick_.Tap(EventSystem::Current());
      break;
    default:
      break;
  }
}

// Has to follow each change to steering_ made by an event, as this is what presses, moves or lifts
// the stick's pointer.
void InputSystem::Steer() { stick_.Steer(EventSystem::Current(), steering_.held(), steering_.direction()); }

void InputSystem::OpenController(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("input: gamepad ") + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
    return;
  }
  // Device indices shift as gamepads come and go; the instance id stays and is what removal and
  // axis events carry.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (controllers_.count(id)) {
    SDL_GameControllerClose(controller);  // opened twice: SDL counts references
    return;
  }
  controllers_[id] = controller;
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("input: gamepad \"") + (name ? name : "?") + "\"" +
            (SDL_GameControllerHasRumble(controller) ? " with rumble" : ""));
}

void InputSystem::CloseControllers() {
  for (const auto& [id, controller] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
  controllers_.clear();
}

bool InputSystem::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
  for (const auto& [id, handle] : controllers_) {
    auto* controller = static_cast<SDL_GameController*>(handle);
    if (!SDL_GameControllerHasRumble(controller)) continue;
    // The first gamepad with rumble decides the result: if SDL refuses here, no other is tried. A
    // negative duration counts as 0.
    return SDL_GameControllerRumble(controller, Strength(lowFrequency), Strength(highFrequency),
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
  }
  return false;
}

}  // namespace engine
