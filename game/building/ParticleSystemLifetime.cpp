/*
 * Counts a timer down every frame, then gives the object back to its pool or destroys it.
 */
#include "game/building/ParticleSystemLifetime.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ParticleSystemLifetime)

void ParticleSystemLifetime::Visit(engine::FieldVisitor& visitor) {
  VisitPoolFields(visitor);
  visitor.Field("_duration", _duration);
}

void ParticleSystemLifetime::OnEnable() { timer = _duration; }

void ParticleSystemLifetime::Update() {
  // The end comes one update after the timer runs out: 1.5 s with frames of 0.5 s takes three
  // updates to count down, and the fourth releases.
  if (timer > 0.0f) {
    timer -= engine::Time::deltaTime;
  } else if (Pool()) {
    Release();
  } else {
    engine::Destroy(&gameObject());  // a copy made without a pool goes when it is over
  }
}

}  // namespace stonewall
