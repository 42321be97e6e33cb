/*
 * Plays an effect by taking a copy from its template's pool, placing it, starting it and listing
 * it with its own clock. Update advances the clocks and hands expired copies back through Release.
 * A template has to be registered before it is played, because its pool is looked up by the
 * template's address.
 */
#include "framework/particles/ParticleSystemManager.h"

#include "framework/access/FrameworkError.h"
#include "framework/particles/ParticleSystemController.h"
#include "framework/pool/ObjectPool.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(ParticleSystemManager);

ParticleSystemManager::ParticleSystemManager() = default;
ParticleSystemManager::~ParticleSystemManager() = default;

void ParticleSystemManager::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("startCountPerPool", startCountPerPool);
}

void ParticleSystemManager::Initialize() {
  // Both containers are emptied together: a copy still listed after its pool is gone would make
  // Release throw. Templates must be registered again afterwards.
  pscPoolDictionary.clear();
  playingPSCs.clear();
}

void ParticleSystemManager::RegisterPSC(ParticleSystemController* psc) {
  if (IsRegistered(psc)) return;
  // The copies live under the manager, so they survive scene loads as the pools do.
  pscPoolDictionary.emplace(psc, std::make_unique<ObjectPool>(psc, startCountPerPool, &transform()));
}

ObjectPool* ParticleSystemManager::PoolOf(const ParticleSystemController* psc) const {
  auto it = pscPoolDictionary.find(psc);
  return it == pscPoolDictionary.end() ? nullptr : it->second.get();
}

void ParticleSystemManager::PlayPSC(ParticleSystemController* psc, const PSCData& pscData) {
  ObjectPool* pool = PoolOf(psc);
  if (!pool) {
    throw FrameworkError("Particle System Controller \"" + psc->gameObject().name() + "\" is not registered");
  }
  auto* copy = pool->GetObject<ParticleSystemController>();
  // Placed before Play, so that the effect starts at its new position.
  pscData.ApplyData(*copy);
  copy->Play();
  playingPSCs.emplace_back(copy);
}

void ParticleSystemManager::Update() { CheckForPSCHaveBeReleased(engine::Time::deltaTime); }

void ParticleSystemManager::CheckForPSCHaveBeReleased(float deltaTime) {
  for (auto it = playingPSCs.begin(); it != playingPSCs.end(); ++it) {
    ParticleSystemController* copy = it->Psc();
    if (!copy) {
      // Destroyed by someone else: nothing to give back.
      playingPSCs.erase(it);
      return;
    }
    it->Tick(deltaTime);
    // With a release time of 3 and frames of 0.5 seconds, a copy alone in the list goes back on
    // its sixth tick.
    if (it->T() >= copy->ReleaseTime()) {
      copy->Release();
      // Erasing invalidates the iterator, so the loop has to end here.
      playingPSCs.erase(it);
      return;
    }
  }
}

}  // namespace korva
