#pragma once
#include "framework/particles/ParticleSystemController.h"
#include "platform/core/Ref.h"

namespace korva {

// One effect in play and the seconds since it started.
class PlayingPSC {
 public:
  explicit PlayingPSC(ParticleSystemController* psc) : psc(psc) {}

  float T() const { return t; }
  ParticleSystemController* Psc() const { return psc.Get(); }
  void Tick(float deltaTime) { t += deltaTime; }

 private:
  float t = 0.0f;
  engine::Ref<ParticleSystemController> psc;
};

}  // namespace korva
