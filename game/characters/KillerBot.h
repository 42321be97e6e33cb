#pragma once
#include "game/characters/IBot.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}

namespace stonewall {

class AnimatorController;
class AttackRange;
class AudioDataProvider;
class BotAttack;
class BotFollow;
class FXFactory;
class MPDataProvider;
class SkinDataProvider;
class SkinResolver;

// A killer that is not the player: it chases the target the match gives it and
// swings at whatever its range offers.
class KillerBot : public engine::Behaviour, public IBot {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  // A random killer skin whose running animation follows the agent, the attack and
  // chase wired to it, a random nickname and flag.
  void Initialize(FXFactory& fxFactory, SkinDataProvider& skinDataProvider, const MPDataProvider& mpDataProvider,
                  AudioDataProvider& audioDataProvider);

  stonewall::MPMember* MPMember() const override { return _mpMember.Get(); }
  engine::Transform& Transform() const override { return transform(); }
  // Attack, range and chase on; the first enabling starts the chase.
  void Activate() override;
  // Attack, range and chase off, the animation frozen, the badge gone.
  void Deactivate() override;
  // Faces the camera and cheers.
  void Win();

  engine::Transform* CurrentTarget() const;
  void SetCurrentTarget(engine::Transform* target);

  BotAttack* Attack() const { return _attack.Get(); }
  AnimatorController* Animator() const { return _animatorController.Get(); }

 private:
  engine::Ref<BotAttack> _attack;
  engine::Ref<stonewall::AttackRange> _attackRange;
  engine::Ref<BotFollow> _follow;
  engine::Ref<SkinResolver> _skinResolver;
  engine::Ref<stonewall::MPMember> _mpMember;
  engine::Ref<AnimatorController> _animatorController;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace stonewall
