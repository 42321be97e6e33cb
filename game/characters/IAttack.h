#pragma once

namespace stonewall {

class AttackRange;
class IDamageReceiver;

// An attacker: a killer whose swing the attack animation drives.
class IAttack {
 public:
  virtual ~IAttack() = default;

  // The attacker's target list; null for the player's killer.
  virtual stonewall::AttackRange* AttackRange() const = 0;
  // The impact moment of the current swing.
  virtual void HitEvent() = 0;
  // The current swing is over.
  virtual void EndAttackEvent() = 0;
  // Begins a swing, if the attacker allows it.
  virtual void StartAttack(IDamageReceiver* targetReceiver) = 0;
};

}  // namespace stonewall
