/*
 * Runs the player's swing as a cycle of three calls: StartAttack locks movement and starts the
 * animation, HitEvent lands the blow with its feedback, and EndAttackEvent unlocks movement. The
 * _isAttack flag spans the cycle and is cleared only by EndAttackEvent, so each started swing must
 * be ended before another can begin. Initialize has to run first, as it supplies the weapon,
 * animator and camera shaker.
 */
#include "game/characters/PlayerAttack.h"

#include "game/characters/AnimatorController.h"
#include "game/characters/MoveAlongInput.h"
#include "game/characters/Skin.h"
#include "game/characters/Weapon.h"
#include "game/effects/ScalePunch.h"
#include "game/match/CameraShaker.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/input/Haptics.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(PlayerAttack)

void PlayerAttack::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("MoveAlongInput", MoveAlongInput);
  visitor.Field("AttackDistance", AttackDistance);
  visitor.Field("_squash", _squash);
}

void PlayerAttack::Initialize(CameraShaker* cameraShaker, FXFactory& fxFactory, AudioDataProvider& audioDataProvider,
                              Skin& skin) {
  _cameraShaker.Reset(cameraShaker);
  _animatorController = skin.AnimatorController;
  _weapon = skin.Weapon;
  _lastAttackPosition = transform().position();
  if (Weapon* weapon = _weapon.Get()) {
    weapon->Initialize(fxFactory, audioDataProvider);
    weapon->PlayAudio = true;
  }
}

void PlayerAttack::StartAttack(IDamageReceiver*) {
  const glm::vec3 position = transform().position();
  const glm::vec3 moved = position - _lastAttackPosition;
  // Compares squared lengths without a root: with AttackDistance at 1, a move of 0.5 gives 0.25
  // and is refused, and a setting of 4 asks for 2 units of walking.
  if (_isAttack || glm::dot(moved, moved) < AttackDistance) return;
  _isAttack = true;
  _lastAttackPosition = position;
  if (stonewall::MoveAlongInput* move = MoveAlongInput.Get()) move->SetMovingAllowed(false);
  if (AnimatorController* animator = _animatorController.Get()) animator->StartAttack();
}

void PlayerAttack::HitEvent() {
  // A swing still running when the match ended lands on nobody and pays nothing.
  if (!isActiveAndEnabled()) return;
  Weapon* weapon = _weapon.Get();
  if (weapon) weapon->CastHit(this);
  // The shake tells what the blow did: the ground, a building, a survivor.
  if (CameraShaker* shaker = _cameraShaker.Get()) {
    // LastBlow is read after CastHit, so the shake is chosen from this blow and not the one before
    // it.
    if (weapon) {
      shaker->ShakeForBlow(weapon->LastBlow().kills, weapon->LastBlow().breaks);
    } else {
      shaker->Shake();
    }
  }
  if (ScalePunch* squash = _squash.Get()) squash->Play();
  engine::Haptics::MediumImpulse();
}

void PlayerAttack::EndAttackEvent() {
  // Unlike HitEvent, this does not check whether the component is enabled, so a swing that
  // outlives the match still clears its flag and lock.
  _isAttack = false;
  if (stonewall::MoveAlongInput* move = MoveAlongInput.Get()) move->SetMovingAllowed(true);
}

}  // namespace stonewall
