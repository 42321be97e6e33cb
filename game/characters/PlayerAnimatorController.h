#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

namespace stonewall {

// A simpler animation driver that addresses its parameters by name: while enabled
// it keeps "speed" at the joystick's magnitude; "hit" is its one trigger.
class PlayerAnimatorController : public engine::Behaviour {
 public:
  static constexpr const char* _speedParameter = "speed";
  static constexpr const char* _hitParameter = "hit";

  void Visit(engine::FieldVisitor& visitor) override;
  void Update() override;

  // "speed" = length of the joystick direction, unclamped.
  void UpdateSpeedParam();
  void SetHit();

  engine::Animator* Animator() const { return _animator.Get(); }
  void SetAnimator(engine::Animator* animator);

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace stonewall
