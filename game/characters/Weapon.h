#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
}

namespace stonewall {

class AudioDataProvider;
class FXFactory;
class IAttack;

// A killer skin's weapon. A blow puts smoke and a crack under the hit point,
// plays the hit sound if asked, and damages every receiver on the
// "DamageReceiver" layer inside the hit sphere, at most three per blow.
class Weapon : public engine::Behaviour {
 public:
  static constexpr const char* _overlapLayer = "DamageReceiver";
  static constexpr int HitBufferSize = 3;
  // The crack ray's reach below the hit point, and how far above the ground the crack lies.
  static constexpr float CrackRayLength = 100.0f;
  static constexpr float CrackLift = 0.01f;

  void Visit(engine::FieldVisitor& visitor) override;

  // What the last blow did: survivors it killed and buildings it broke (receivers
  // already dead before it do not count).
  struct BlowResult {
    int kills = 0;
    int breaks = 0;
  };

  void Initialize(FXFactory& fxFactory, AudioDataProvider& audioDataProvider);
  // Effects, sound and the hit test; true if the overlap found any collider.
  bool CastHit(IAttack* attack);
  const BlowResult& LastBlow() const { return _lastBlow; }

  // Centre of the hit sphere and origin of the crack ray.
  engine::Transform* HitPoint() const;
  void SetHitPoint(engine::Transform* hitPoint);
  int HitLayers() const { return _hitLayers; }

 private:
  engine::Ref<engine::GameObject> _hitPoint;

 public:
  float HitRadius = 0.0f;  // world units
  bool PlayAudio = false;  // whether a hit plays the hit sound

 private:
  // Without a hit point the blow lands at the weapon itself.
  glm::vec3 HitPosition() const;
  int Hit(IAttack* attack);
  void PlayHitParticles();
  int PlayHitSound();
  void SpawnCrack();

  FXFactory* _fxFactory = nullptr;
  AudioDataProvider* _audioDataProvider = nullptr;
  // Created once, so a blow allocates nothing for its results.
  std::array<engine::Collider*, HitBufferSize> _hitBuffer{};
  int _hitLayers = 0;
  BlowResult _lastBlow;
};

}  // namespace stonewall
