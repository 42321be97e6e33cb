#pragma once
#include "framework/pool/PooledObject.h"
#include "platform/core/Routine.h"

namespace stonewall {

// The mark a hit leaves on the ground: fully visible for `_duration` seconds,
// then it fades out over half a second and goes back to its pool.
class Crack : public korva::PooledObject {
 public:
  static constexpr float FadeDuration = 0.5f;

  void Visit(engine::FieldVisitor& visitor) override;
  void OnEnable() override;

  float Duration() const { return _duration; }
  // The mark's current opacity, 1 when it appears.
  float Alpha() const { return _alpha; }

 private:
  engine::Routine FadeOut();

  float _duration = 1.0f;
  float _alpha = 1.0f;
};

}  // namespace stonewall
