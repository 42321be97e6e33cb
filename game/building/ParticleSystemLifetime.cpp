#include "game/building/ParticleSystemLifetime.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ParticleSystemLifetime)

void ParticleSystemLifetime::Visit(engine::FieldVisitor& visitor) { visitor.Field("_duration", _duration); }

void ParticleSystemLifetime::OnEnable() { timer = _duration; }

void ParticleSystemLifetime::Update() {
  if (timer > 0.0f) {
    timer -= engine::Time::deltaTime;
  } else {
    Release();
  }
}

}  // namespace stonewall
