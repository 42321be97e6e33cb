#pragma once
#include "game/characters/IAttack.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class AnimatorController;
class AudioDataProvider;
class BotFollow;
class FXFactory;
class Skin;
class Weapon;

// A killer bot's swing: as soon as its cooldown allows, it swings at the receiver of
// highest priority in its range, standing still until the swing's animation ends.
// The cooldown counts from the start of a swing.
class BotAttack : public engine::Behaviour, public IAttack {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Update() override;

  // Takes the skin's animator controller and weapon and readies the weapon.
  void Initialize(FXFactory& fxFactory, AudioDataProvider& audioDataProvider, Skin& skin);

  stonewall::AttackRange* AttackRange() const override { return _attackRange.Get(); }
  // The weapon's blow; bots shake no camera and give no haptics.
  void HitEvent() override;
  // The chase resumes.
  void EndAttackEvent() override;
  // Stops the chase, faces the target, swings and restarts the cooldown.
  void StartAttack(IDamageReceiver* targetReceiver) override;

  float RemainingCooldown() const { return _cooldown; }

  engine::Ref<stonewall::BotFollow> BotFollow;
  float Cooldown = 2.0f;  // seconds between the starts of two swings
  // From the start of a swing until the animation's end-of-attack event.
  bool IsAttack = false;

 private:
  void TryAttack();

  engine::Ref<stonewall::AttackRange> _attackRange;
  engine::Ref<AnimatorController> _animatorController;
  engine::Ref<Weapon> _weapon;
  float _cooldown = 0.0f;
};

}  // namespace stonewall
