#pragma once
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace stonewall {

// Shakes the following camera for a moment after each of the player killer's
// blows: a blow into the ground lightly, one that breaks a building harder, one
// that kills hardest and a little longer.
class CameraShaker : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  // Shakes at _intensity until _duration seconds of game time after this blow.
  void Shake();
  // The shake of a blow that broke `breaks` buildings and killed `kills` survivors.
  void ShakeForBlow(int kills, int breaks);
  // Shakes at `intensity` (or the stronger shake still running) until `duration`
  // seconds of game time after now.
  void Shake(float intensity, float duration);

 private:
  void StartShakerRoutine(float duration);
  engine::Routine ShakeRoutine(float duration);

  float _duration = 0.2f;
  float _intensity = 1.0f;
  float _breakIntensity = 1.6f;
  float _killIntensity = 2.4f;
  float _killDuration = 0.32f;
  engine::Ref<engine::VirtualCamera> _vcam;
  engine::Ref<engine::CameraNoise> _perlin;
  engine::RoutineHandle shakeRoutine;
  float _shakeEnd = 0.0f;  // game time the running shake stops
};

}  // namespace stonewall
