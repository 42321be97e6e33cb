#pragma once
#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/input/IStickTarget.h"

namespace engine {

class EventSystem;

// Steers the on-screen stick (the first active IStickTarget) the way a finger
// would: pressing at its centre, dragging to centre + direction * reach, lifting
// where it last was. Taps press and lift a second pointer at the centre, as a
// second finger would, then restore the steering pointer's hold on the stick.
class VirtualStick {
 public:
  // Brings the steering pointer to the state asked for.
  void Steer(EventSystem& events, bool held, glm::vec2 direction);
  void Tap(EventSystem& events);
  // Lifts the steering pointer if it is down.
  void Release(EventSystem& events);

  bool pressed() const { return pressed_; }
  glm::vec2 position() const { return position_; }

 private:
  static IStickTarget* FindTarget();

  Ref<IStickTarget> target_;
  bool pressed_ = false;
  glm::vec2 position_{0.0f};
};

}  // namespace engine
