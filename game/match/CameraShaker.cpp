/*
 * Shakes the camera by raising its noise amplitude and letting a coroutine set it back to zero.
 * Start has to find the noise on the virtual camera, otherwise every shake returns early.
 * ShakeForBlow picks strength and length, the two-argument Shake merges them with a shake still
 * running, and StartShakerRoutine records the end time that the next merge reads.
 */
#include "game/match/CameraShaker.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CameraShaker)

void CameraShaker::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_duration", _duration);
  visitor.Field("_intensity", _intensity);
  visitor.Field("_vcam", _vcam);
  visitor.Field("_breakIntensity", _breakIntensity);
  visitor.Field("_killIntensity", _killIntensity);
  visitor.Field("_killDuration", _killDuration);
}

void CameraShaker::Start() {
  engine::VirtualCamera* camera = _vcam.Get();
  _perlin.Reset(camera ? camera->Noise() : nullptr);
  if (!_perlin) engine::Log::Warning("CameraShaker on '" + gameObject().name() + "' has no camera noise to shake");
}

void CameraShaker::Shake() {
  engine::CameraNoise* noise = _perlin.Get();
  if (!noise) return;
  // Set outright, so unlike the two-argument form this can weaken a running shake.
  noise->amplitudeGain = _intensity;
  StartShakerRoutine(_duration);
}

void CameraShaker::ShakeForBlow(int kills, int breaks) {
  // Kills outrank breaks: a blow with one kill and three breaks shakes as a kill.
  if (kills > 0) {
    Shake(_killIntensity, _killDuration);
  } else if (breaks > 0) {
    Shake(_breakIntensity, _duration);
  } else {
    Shake(_intensity, _duration);
  }
}

void CameraShaker::Shake(float intensity, float duration) {
  engine::CameraNoise* noise = _perlin.Get();
  if (!noise) return;
  // A light blow right after a kill does not cut the kill's shake short or weaker.
  const bool shaking = shakeRoutine && engine::Engine::Current().routines().IsRunning(shakeRoutine);
  if (shaking && noise->amplitudeGain > intensity) {
    intensity = noise->amplitudeGain;
    // With the default values, a kill at time 10 ends at 10.32. A light blow at 10.1 keeps gain
    // 2.4 and waits max(0.2, 0.22), so the end stays at 10.32.
    duration = std::max(duration, _shakeEnd - engine::Time::time);
  }
  noise->amplitudeGain = intensity;
  StartShakerRoutine(duration);
}

void CameraShaker::StartShakerRoutine(float duration) {
  // A later blow restarts the wait, so the shake lasts until its duration after the last one.
  if (shakeRoutine) StopCoroutine(shakeRoutine);
  _shakeEnd = engine::Time::time + duration;
  shakeRoutine = StartCoroutine(ShakeRoutine(duration));
}

engine::Routine CameraShaker::ShakeRoutine(float duration) {
  co_await engine::WaitSeconds{duration};
  // Looked up again after the wait, since the noise may have gone in the meantime.
  if (engine::CameraNoise* noise = _perlin.Get()) noise->amplitudeGain = 0.0f;
}

}  // namespace stonewall
