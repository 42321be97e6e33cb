/*
 * Keeps the held direction keys and each gamepad's last stick value, and works out one steering
 * direction from them when asked. Nothing is cached, so a change shows in the next call.
 */
#include "platform/input/StickSteering.h"

#include <algorithm>

namespace engine {
namespace {
glm::vec2 Unit(SteerKey key) {
  switch (key) {
    case SteerKey::Up:
      return {0.0f, 1.0f};
    case SteerKey::Down:
      return {0.0f, -1.0f};
    case SteerKey::Left:
      return {-1.0f, 0.0f};
    case SteerKey::Right:
      return {1.0f, 0.0f};
  }
  return {0.0f, 0.0f};
}
}  // namespace

void StickSteering::SetKey(int key, SteerKey direction, bool held) {
  if (held) {
    keys_[key] = direction;
  } else {
    keys_.erase(key);
  }
}

// Clamped per axis, so a corner such as (1, 1) keeps a length of about 1.41; PadDirection limits
// it.
void StickSteering::SetPadStick(int pad, glm::vec2 value) { pads_[pad] = glm::clamp(value, -1.0f, 1.0f); }

glm::vec2 StickSteering::PadStick(int pad) const {
  auto it = pads_.find(pad);
  return it == pads_.end() ? glm::vec2(0.0f) : it->second;
}

void StickSteering::RemovePad(int pad) { pads_.erase(pad); }

void StickSteering::Clear() {
  keys_.clear();
  pads_.clear();
}

glm::vec2 StickSteering::direction() const {
  if (KeysHeld()) return KeyDirection();
  return PadDirection();
}

glm::vec2 StickSteering::KeyDirection() const {
  glm::vec2 sum(0.0f);
  // Both keys of one direction held count once.
  bool seen[4] = {false, false, false, false};
  for (const auto& [key, direction] : keys_) {
    const int index = static_cast<int>(direction);
    if (seen[index]) continue;
    seen[index] = true;
    sum += Unit(direction);
  }
  const float length = glm::length(sum);
  // Up and Right give about (0.71, 0.71). Up and Down cancel to zero, which must not be divided
  // by; held() stays true, so the stick is kept pressed at its centre.
  return length > 0.0f ? sum / length : glm::vec2(0.0f);
}

bool StickSteering::PadHeld() const {
  return std::any_of(pads_.begin(), pads_.end(),
                     [](const auto& entry) { return glm::length(entry.second) > kPadDeadZone; });
}

glm::vec2 StickSteering::PadDirection() const {
  glm::vec2 strongest(0.0f);
  for (const auto& [pad, value] : pads_) {
    // On a tie the lower pad id wins.
    if (glm::length(value) > glm::length(strongest)) strongest = value;
  }
  const float length = glm::length(strongest);
  if (length <= kPadDeadZone) return glm::vec2(0.0f);
  // A deflection of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5.
  const float reach = std::min(1.0f, (length - kPadDeadZone) / (1.0f - kPadDeadZone));
  return strongest / length * reach;
}

}  // namespace engine
