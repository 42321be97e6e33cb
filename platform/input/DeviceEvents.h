#pragma once
#include <glm/glm.hpp>

namespace engine {

// Keys, gamepad parts and pointer phases the input understands, named without SDL.
enum class InputKey { W, A, S, D, Up, Down, Left, Right, Space };
enum class PadAxis { LeftX, LeftY };
enum class PadButton { A, B };
enum class FingerPhase { Down, Motion, Up };

// Device events made up in code and posted on SDL's event queue, where the
// window's next pump delivers them exactly like the devices' own (tests, demos).
// Each returns false when SDL's queue is not running (no window open) or refuses.
class DeviceEvents {
 public:
  DeviceEvents() = delete;

  static bool PushKey(InputKey key, bool down, bool repeat = false);
  // `value` as the device reports it: -1 to 1, y growing downwards.
  static bool PushPadAxis(int pad, PadAxis axis, float value);
  static bool PushPadButton(int pad, PadButton button, bool down);
  // `position` as SDL reports fingers: 0 to 1 across the window, y growing downwards.
  // `fromMouse` marks the touch SDL makes of a mouse click.
  static bool PushFinger(FingerPhase phase, long long fingerId, glm::vec2 position, bool fromMouse = false);
  // Window points from the top-left corner. `fromTouch` marks the mouse event SDL
  // makes of a touch.
  static bool PushMouseButton(bool down, glm::ivec2 point, bool fromTouch = false);
  static bool PushMouseMotion(glm::ivec2 point, bool leftHeld, bool fromTouch = false);
  // The window with that id minimised (false) or restored (true), as the window
  // manager reports it.
  static bool PushWindowShown(unsigned int windowId, bool shown);
};

}  // namespace engine
