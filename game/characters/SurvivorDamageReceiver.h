#pragma once
#include <cstdint>
#include <vector>

#include "game/characters/IDamageReceiver.h"
#include "platform/content/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace stonewall {

class AnimatorController;
class AudioDataProvider;
class FXFactory;
class UIFactory;
class Wallet;

// How a survivor dies: one hit. The death runs in a fixed order: the player's
// killer is rewarded, the body freezes, blood shows, the death is announced (to
// OnDead first, then on the bus as "OnDamageReceiverDead"); the body is laid flat
// at the end of that frame.
class SurvivorDamageReceiver : public engine::Behaviour, public IDamageReceiver {
 public:
  static constexpr std::int32_t _killReward = 20;
  // The money pop-up's height above the body.
  static constexpr float _rewardPopupHeight = 1.5f;
  // The fallen skin lies this far forward of the root, on its back, and the root
  // keeps this share of its height.
  static constexpr float _lyingSkinOffset = 1.1f;
  static constexpr float _lyingSkinTilt = -90.0f;
  static constexpr float _flatScale = 0.01f;

  void Visit(engine::FieldVisitor& visitor) override;
  void OnEnable() override;

  void Initialize(Wallet& wallet, AnimatorController* animatorController, FXFactory& fxFactory, UIFactory& uiFactory,
                  AudioDataProvider& audioDataProvider);

  std::int32_t Priority() const override { return _priority; }
  engine::Transform& Transform() const override;
  bool IsDead() const override { return _isDead; }
  // Whether the blow that killed it was the player's.
  bool KilledByPlayer() const { return _killedByPlayer; }
  void SetIsDead(bool value) override { _isDead = value; }
  void ApplyDamage(IAttack* attack) override;

 private:
  bool _isDead = false;
  bool _killedByPlayer = false;

 public:
  // Raised once, when the survivor dies.
  engine::HandlerList<> OnDead;

 private:
  void CheckForPlayer(IAttack* attack);
  void DisableComponents();
  void PlayDeathParticles();
  engine::Routine ZeroScaleRoutine();
  void SetZeroScale();
  void InvokeDeadEvent();

  std::int32_t _priority = 0;
  engine::Prefab<engine::ParticleSystem> _bloodPS;
  engine::Ref<engine::Rigidbody> _rb;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::GameObject> _skinTransform;
  std::vector<engine::Ref<engine::Behaviour>> _componentsToDisable;
  Wallet* _wallet = nullptr;
  FXFactory* _fxFactory = nullptr;
  UIFactory* _uiFactory = nullptr;
  AudioDataProvider* _audioDataProvider = nullptr;
  engine::Ref<AnimatorController> _animatorController;
};

}  // namespace stonewall
