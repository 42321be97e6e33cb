#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "game/characters/IDamageReceiver.h"
#include "platform/content/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace korva {
class SimpleAudioData;
}

namespace stonewall {

class AudioDataProvider;
class Building;
class FXFactory;
class Wallet;

// Makes a building a target. One hit destroys it: the player's killer earns 5,
// debris flies, every attack range forgets it ("OnDamageReceiverDead", raised
// while it is still active) and it goes back to its pool.
class BuildingDamageReceiver : public engine::Behaviour, public IDamageReceiver {
 public:
  static constexpr std::int32_t _breakReward = 5;
  // The money pop-up's height above the building.
  static constexpr float _rewardPopupHeight = 1.5f;

  void Visit(engine::FieldVisitor& visitor) override;
  void OnEnable() override;

  // Stores the services and fetches the building's damage sound.
  void Initialize(Wallet& wallet, FXFactory& fxFactory, AudioDataProvider& audioDataProvider);

  std::int32_t Priority() const override { return _priority; }
  engine::Transform& Transform() const override;
  bool IsDead() const override { return _isDead; }
  void SetIsDead(bool value) override { _isDead = value; }
  void ApplyDamage(IAttack* attack) override;

  // The catalogue's BuildingDamage sound, once initialised; played when the
  // building breaks where the main camera sees it.
  const korva::SimpleAudioData* AudioData() const { return _audioData; }

 private:
  bool _isDead = false;

 public:
  engine::Ref<stonewall::Building> Building;

 private:
  void CheckForMoneyEarned(IAttack* attack);
  void PlayDeathParticleSystem();
  void PlayBreakSound() const;
  void InvokeDeadEvent();
  // Inside the screen and in front of the main camera.
  static bool OnScreen(const glm::vec3& world);

  std::int32_t _priority = 0;
  engine::Prefab<engine::ParticleSystem> _deathPS;
  Wallet* _wallet = nullptr;
  FXFactory* _fxFactory = nullptr;
  const korva::SimpleAudioData* _audioData = nullptr;
};

}  // namespace stonewall
