#pragma once
#include "framework/pool/PooledObject.h"

namespace stonewall {

// Times a pooled effect (a smoke puff, a money pop-up, a death burst): back to
// its pool after `_duration` seconds, counted again on every activation. A copy
// made without a pool is destroyed then.
class ParticleSystemLifetime : public korva::PooledObject {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void OnEnable() override;
  void Update() override;

  float Duration() const { return _duration; }
  float Timer() const { return timer; }

 private:
  float _duration = 1.5f;
  float timer = 0.0f;
};

}  // namespace stonewall
