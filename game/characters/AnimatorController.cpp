/*
 * Gathers the calls that animate a skin and passes them to the engine's animator as parameters. A
 * running speed comes either from the joystick on the physics step or from a direct SetSpeed call,
 * and both pass through the same clamp. With no animator set, every one of these calls does
 * nothing.
 */
#include "game/characters/AnimatorController.h"

#include <glm/glm.hpp>

#include "game/characters/JoystickDirection.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(AnimatorController)

const int AnimatorController::_speedId = engine::Animator::StringToHash("Speed");
const int AnimatorController::_attackId = engine::Animator::StringToHash("Attack");
const int AnimatorController::_winId = engine::Animator::StringToHash("Win");

void AnimatorController::SetAnimator(engine::Animator* animator) { _animator.Reset(animator); }

void AnimatorController::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_animator", _animator);
  visitor.Field("SpeedAlongInput", SpeedAlongInput);
  visitor.Field("MaxSpeed", MaxSpeed);
}

void AnimatorController::FixedUpdate() {
  if (!SpeedAlongInput) return;
  glm::vec2 direction;
  // Without a joystick manager nothing is sent, so the animator keeps its last speed.
  if (TryGetJoystickDirection(direction)) SetSpeed(glm::length(direction));
}

void AnimatorController::OnDisable() {
  if (_animator) SetSpeed(0.0f);
}

// With MaxSpeed at 1, 0 is sent as 0.01, 0.5 as 0.5 and 1.4 as 1.
void AnimatorController::SetSpeed(float speed) {
  // The lower bound wins over a MaxSpeed set below it.
  float value = speed;
  if (value < _minSpeed) {
    value = _minSpeed;
  } else if (value > MaxSpeed) {
    value = MaxSpeed;
  }
  if (engine::Animator* animator = _animator.Get()) animator->SetFloat(_speedId, value);
}

void AnimatorController::StartAttack() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_attackId);
}

void AnimatorController::Win() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_winId);
}

// Nothing in this class sets the playback speed back, so a reused animator needs that done
// elsewhere.
void AnimatorController::Death() {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->speed = 0.0f;
  animator->SetEnabled(false);
}

}  // namespace stonewall
