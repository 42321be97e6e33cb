#pragma once
#include "framework/pool/PooledObject.h"
#include "platform/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace korva {

// A pooled particle effect: the manager plays it and returns it to its pool
// `releaseTime` seconds later.
class ParticleSystemController : public PooledObject {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  float releaseTime = 3.0f;

  void Visit(engine::FieldVisitor& visitor) override;

  float ReleaseTime() const { return releaseTime; }
  void Play();
};

}  // namespace korva
