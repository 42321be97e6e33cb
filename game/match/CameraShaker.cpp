#include "game/match/CameraShaker.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CameraShaker)

void CameraShaker::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_duration", _duration);
  visitor.Field("_intensity", _intensity);
  visitor.Field("_vcam", _vcam);
}

void CameraShaker::Start() {
  engine::VirtualCamera* camera = _vcam.Get();
  _perlin.Reset(camera ? camera->Noise() : nullptr);
  if (!_perlin) engine::Log::Warning("CameraShaker on '" + gameObject().name() + "' has no camera noise to shake");
}

void CameraShaker::Shake() {
  engine::CameraNoise* noise = _perlin.Get();
  if (!noise) return;
  noise->amplitudeGain = _intensity;
  StartShakerRoutine();
}

void CameraShaker::StartShakerRoutine() {
  // A later blow restarts the wait, so the shake lasts until _duration after the last one.
  if (shakeRoutine) StopCoroutine(shakeRoutine);
  shakeRoutine = StartCoroutine(ShakeRoutine());
}

engine::Routine CameraShaker::ShakeRoutine() {
  co_await engine::WaitSeconds{_duration};
  if (engine::CameraNoise* noise = _perlin.Get()) noise->amplitudeGain = 0.0f;
}

}  // namespace stonewall
