#pragma once
#include <glm/glm.hpp>

#include "game/characters/IAttack.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class AnimatorController;
class AudioDataProvider;
class CameraShaker;
class FXFactory;
class MoveAlongInput;
class ScalePunch;
class Skin;
class Weapon;

// The player killer's swing. It has no target list and does not aim: each blow
// hits whatever the weapon's sphere holds. A new swing needs the killer to have
// walked away from where the last one started.
class PlayerAttack : public engine::Behaviour, public IAttack {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  // Wires the skin's animator controller and weapon (whose hit sound it turns on)
  // and takes the current position as the last swing's.
  void Initialize(CameraShaker* cameraShaker, FXFactory& fxFactory, AudioDataProvider& audioDataProvider, Skin& skin);

  // Always null: the player's killer keeps no target list.
  stonewall::AttackRange* AttackRange() const override { return nullptr; }
  // The weapon's blow with this attack as the attacker, a camera shake as strong
  // as what it hit, a squash of the skin, a haptic impulse.
  void HitEvent() override;
  // Movement comes back.
  void EndAttackEvent() override;
  // The target is ignored. Starts only when no swing runs and the killer has moved
  // at least AttackDistance (squared world units) from the last swing's position.
  void StartAttack(IDamageReceiver* targetReceiver) override;

  bool IsAttack() const { return _isAttack; }
  const glm::vec3& LastAttackPosition() const { return _lastAttackPosition; }

  engine::Ref<stonewall::MoveAlongInput> MoveAlongInput;

 private:
  engine::Ref<AnimatorController> _animatorController;
  engine::Ref<Weapon> _weapon;

 public:
  float AttackDistance = 1.0f;

 private:
  bool _isAttack = false;
  engine::Ref<CameraShaker> _cameraShaker;
  engine::Ref<ScalePunch> _squash;  // the skin's squash at each blow
  glm::vec3 _lastAttackPosition{0.0f};
};

}  // namespace stonewall
