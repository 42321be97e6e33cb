/*
 * Hands the effect's fields to the content visitor and starts its particle system. Play
 * dereferences ps without a test, so the template needs it assigned.
 */
#include "framework/particles/ParticleSystemController.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/ParticleSystem.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(ParticleSystemController);

void ParticleSystemController::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("ps", ps);
  visitor.Field("releaseTime", releaseTime);
}

void ParticleSystemController::Play() { ps->Play(); }

}  // namespace korva
