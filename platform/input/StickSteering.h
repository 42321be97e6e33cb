#pragma once
#include <glm/glm.hpp>
#include <map>

namespace engine {

enum class SteerKey { Up, Down, Left, Right };

// What the keys and gamepad sticks ask of the on-screen stick: whether it is held
// and in which direction (length at most 1, y up). Held direction keys win over
// the sticks; their direction is the sum of the held keys, normalised. A stick
// inside its dead zone is at rest.
class StickSteering {
 public:
  static constexpr float kPadDeadZone = 0.25f;

  // `key` names the physical key (two keys may steer the same way).
  void SetKey(int key, SteerKey direction, bool held);
  // A gamepad's stick, each axis in [-1, 1], y up.
  void SetPadStick(int pad, glm::vec2 value);
  glm::vec2 PadStick(int pad) const;
  void RemovePad(int pad);
  void Clear();

  bool held() const { return KeysHeld() || PadHeld(); }
  glm::vec2 direction() const;

 private:
  bool KeysHeld() const { return !keys_.empty(); }
  bool PadHeld() const;
  glm::vec2 KeyDirection() const;
  // The deflection of the most deflected stick beyond the dead zone, rescaled so
  // that the edge of the dead zone reads 0 and full deflection 1.
  glm::vec2 PadDirection() const;

  std::map<int, SteerKey> keys_;
  std::map<int, glm::vec2> pads_;
};

}  // namespace engine
