#pragma once
#include <glm/glm.hpp>

#include "framework/input/Joystick.h"

namespace korva {

// The joystick that comes to the thumb: a press moves the background's centre to
// the finger, so the direction is measured from where the finger went down; the
// release sends it back to where the scene put it. A finger already down when the
// control comes alive takes it up where it is on its next move. A second finger
// pressing while one steers leaves the centre where it is, and its lift (still
// the one action) leaves the first finger steering from that centre.
class FloatingJoystick : public Joystick {
 public:
  void Start() override;
  void OnDrag(const engine::PointerEventData& eventData) override;

  // Where the background rested before the latest press (anchored position, canvas units).
  glm::vec2 RestPosition() const { return restPosition; }

 protected:
  bool AcceptPress(const engine::PointerEventData& eventData) override;
  bool HoldsAfterRelease(const engine::PointerEventData& eventData) const override;
  void Recentre() override;

 private:
  glm::vec2 restPosition{0.0f};
  int pressPointer = -1;  // the finger that placed the centre
};

}  // namespace korva
