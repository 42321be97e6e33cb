#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

namespace stonewall {

// Drives a skin's animator through its three parameters: the running speed
// ("Speed"), the attack trigger ("Attack") and the victory trigger ("Win").
class AnimatorController : public engine::Behaviour {
 public:
  // Ids of the animator parameters, computed once with the animator's name-to-id function.
  static const int _speedId;
  static const int _attackId;
  static const int _winId;
  // A standing character still sends this, never 0.
  static constexpr float _minSpeed = 0.01f;

  void Visit(engine::FieldVisitor& visitor) override;
  void FixedUpdate() override;
  void OnDisable() override;

  // "Speed" = speed clamped to [_minSpeed, MaxSpeed].
  void SetSpeed(float speed);
  void StartAttack();
  void Win();
  // Freezes the animator in the pose of this moment.
  void Death();

  engine::Animator* Animator() const { return _animator.Get(); }
  void SetAnimator(engine::Animator* animator);

 private:
  engine::Ref<engine::Animator> _animator;

 public:
  // True: "Speed" follows the joystick (player characters); false: the bot movers set it.
  bool SpeedAlongInput = false;
  float MaxSpeed = 1.0f;
};

}  // namespace stonewall
