#pragma once

namespace korva {

// Implemented by world-space UI elements that want to know when a release that is
// not a swipe (or a press of the on-screen joystick) happens over them.
class IWorldUIRayReceiver {
 public:
  virtual ~IWorldUIRayReceiver() = default;
  virtual void Receive() = 0;
};

}  // namespace korva
