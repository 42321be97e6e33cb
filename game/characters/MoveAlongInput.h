#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace stonewall {

// Walks a player character's body along the joystick, once per physics step: the
// stick's horizontal axis is world X, its vertical axis world Z (the camera does
// not turn it). The body faces its running direction at once and keeps its last
// facing when the stick is let go.
class MoveAlongInput : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void FixedUpdate() override;

  void SetMovingAllowed(bool value) { isMovingAllowed = value; }
  bool IsMovingAllowed() const { return isMovingAllowed; }

  float Speed = 0.0f;  // world units per second

 private:
  engine::Ref<engine::Rigidbody> _rb;
  bool isMovingAllowed = true;
};

}  // namespace stonewall
