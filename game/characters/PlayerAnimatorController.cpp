/*
 * Feeds an animator from the joystick every frame and passes hits on to it as a trigger, doing
 * nothing while no animator is set.
 */
#include "game/characters/PlayerAnimatorController.h"

#include <glm/glm.hpp>

#include "game/characters/JoystickDirection.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(PlayerAnimatorController)

void PlayerAnimatorController::SetAnimator(engine::Animator* animator) { _animator.Reset(animator); }

void PlayerAnimatorController::Visit(engine::FieldVisitor& visitor) { visitor.Field("_animator", _animator); }

void PlayerAnimatorController::Update() { UpdateSpeedParam(); }

void PlayerAnimatorController::UpdateSpeedParam() {
  engine::Animator* animator = _animator.Get();
  // Left unset here, so it may be read only after TryGetJoystickDirection has returned true. When
  // that fails, the parameter keeps its previous value; a direction of (0.6, 0.8) sets it to 1.
  glm::vec2 direction;
  if (animator && TryGetJoystickDirection(direction)) animator->SetFloat(_speedParameter, glm::length(direction));
}

void PlayerAnimatorController::SetHit() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_hitParameter);
}

}  // namespace stonewall
