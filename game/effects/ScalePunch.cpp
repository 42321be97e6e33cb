/*
 * Swings a transform's scale along a fading sine. Awake stores the rest scale, Play restarts the
 * clock, Update advances it and Show sets the scale. Show works from the rest scale and the time
 * alone, so no error builds up and a restart in mid-swing does not drift.
 */
#include "game/effects/ScalePunch.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ScalePunch)

void ScalePunch::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_target", _target);
  visitor.Field("_duration", _duration);
  visitor.Field("_amount", _amount);
  visitor.Field("_axes", _axes);
  visitor.Field("_cycles", _cycles);
}

engine::Transform* ScalePunch::Target() const {
  engine::GameObject* target = _target.Get();
  return target ? &target->transform() : &const_cast<ScalePunch*>(this)->transform();
}

void ScalePunch::Awake() { _restScale = Target()->localScale(); }

// Passing the full duration takes Show's ending branch, which restores the rest scale and clears
// _playing.
void ScalePunch::OnDisable() {
  // Switched off half-way: back to rest, not frozen mid-squash.
  if (_playing) Show(_duration);
}

void ScalePunch::Play(float strength) {
  _strength = strength;
  _time = 0.0f;
  // With a duration of zero or less nothing plays, and Show(0) returns at the rest scale before it
  // would divide by the duration.
  _playing = _duration > 0.0f;
  Show(0.0f);
}

void ScalePunch::Update() {
  if (!_playing) return;
  _time += engine::Time::deltaTime;
  Show(_time);
}

void ScalePunch::Show(float time) {
  engine::Transform* target = Target();
  if (time >= _duration) {
    _playing = false;
    target->SetLocalScale(_restScale);
    return;
  }
  constexpr float kTwoPi = 6.28318530718f;
  const float progress = time / _duration;
  const float fade = 1.0f - progress;
  // With the defaults at half time, the sine is sin(pi/2) = 1 and fade squared is 0.25, so kick is
  // 0.2 * 0.25 = 0.05 and the target stands at 1.05 times its rest scale.
  const float kick = _amount * _strength * std::sin(kTwoPi * _cycles * progress) * fade * fade;
  target->SetLocalScale(_restScale * (glm::vec3(1.0f) + _axes * kick));
}

}  // namespace stonewall
