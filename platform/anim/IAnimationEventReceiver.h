#pragma once
#include <string>

namespace engine {

// A component that takes the events of the clips played by the Animator on its
// own object ("HitEvent", "EndAttackEvent", ...). Every such component there gets
// every event, enabled or not.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // True when this receiver knows the function; an event nobody handles is logged.
  virtual bool OnAnimationEvent(const std::string& function) = 0;
};

}  // namespace engine
