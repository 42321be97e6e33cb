#pragma once
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace stonewall {

// Shakes the following camera for a moment after each of the player killer's blows.
class CameraShaker : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  // Shakes at full intensity until _duration seconds of game time after this blow.
  void Shake();

 private:
  void StartShakerRoutine();
  engine::Routine ShakeRoutine();

  float _duration = 0.2f;
  float _intensity = 1.0f;
  engine::Ref<engine::VirtualCamera> _vcam;
  engine::Ref<engine::CameraNoise> _perlin;
  engine::RoutineHandle shakeRoutine;
};

}  // namespace stonewall
