/*
 * Runs the cycle of a bot's swing. Update counts the cooldown down and asks the range for a
 * target; StartAttack then halts the chase and triggers the animation. From there the animation's
 * events take over: HitEvent deals the blow and EndAttackEvent frees the bot to chase and swing
 * again.
 */
#include "game/characters/BotAttack.h"

#include "game/characters/AnimatorController.h"
#include "game/characters/AttackRange.h"
#include "game/characters/BotFollow.h"
#include "game/characters/IDamageReceiver.h"
#include "game/characters/Skin.h"
#include "game/characters/Weapon.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BotAttack)

void BotAttack::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("BotFollow", BotFollow);
  visitor.Field("Cooldown", Cooldown);
  visitor.Field("_attackRange", _attackRange);
}

void BotAttack::Initialize(FXFactory& fxFactory, AudioDataProvider& audioDataProvider, Skin& skin) {
  _animatorController = skin.AnimatorController;
  _weapon = skin.Weapon;
  if (Weapon* weapon = _weapon.Get()) weapon->Initialize(fxFactory, audioDataProvider);
}

void BotAttack::Update() {
  if (_cooldown > 0.0f) _cooldown -= engine::Time::deltaTime;
  TryAttack();
}

void BotAttack::TryAttack() {
  // Both conditions matter: with a cooldown of 2 seconds, a 0.8 second swing is followed by 1.2
  // seconds of chasing, while a 2.5 second swing runs to its end first.
  if (IsAttack || _cooldown > 0.0f) return;
  stonewall::AttackRange* range = _attackRange.Get();
  if (!range) return;
  if (IDamageReceiver* target = range->MaxPriority()) StartAttack(target);
}

// Checks neither the cooldown nor a running swing; TryAttack does that before calling.
void BotAttack::StartAttack(IDamageReceiver* targetReceiver) {
  IsAttack = true;
  if (stonewall::BotFollow* follow = BotFollow.Get()) follow->StopFollow();
  if (targetReceiver) transform().LookAt(targetReceiver->Transform().position());
  if (AnimatorController* animator = _animatorController.Get()) animator->StartAttack();
  _cooldown = Cooldown;
}

void BotAttack::HitEvent() {
  // A swing still running when the match ended lands on nobody.
  if (!isActiveAndEnabled()) return;
  if (Weapon* weapon = _weapon.Get()) weapon->CastHit(this);
}

void BotAttack::EndAttackEvent() {
  // Until this event arrives TryAttack starts no further swing.
  IsAttack = false;
  if (stonewall::BotFollow* follow = BotFollow.Get()) follow->StartFollow();
}

}  // namespace stonewall
