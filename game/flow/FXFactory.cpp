/*
 * Hands out effects from pools, one for each kind, and places them in the world. The Create
 * methods return the effect for the caller to go on using, while PlayBurst starts one and returns
 * nothing. The pools live as long as the factory, but their copies belong to a level scene, so
 * ResetPools has to run in each new level, before FillPoolsForMatch adds the copies a match takes.
 */
#include "game/flow/FXFactory.h"

#include "framework/pool/ObjectPool.h"
#include "game/building/Crack.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/building/ParticleSystemLifetime.h"
#include "game/flow/ResourceProvider.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/random/Random.h"

namespace stonewall {

FXFactory::FXFactory(ResourceProvider& resourceProvider)
    : _crackPool(std::make_unique<korva::ObjectPool>(resourceProvider.GetResourcePrefab<Crack>(_crackPath))),
      _smokePSPool(
          std::make_unique<korva::ObjectPool>(resourceProvider.GetResourcePrefab<ParticleSystemLifetime>(_smokePSPath))),
      _moneyEarnedFXPool(std::make_unique<korva::ObjectPool>(
          resourceProvider.GetResourcePrefab<ParticleSystemLifetime>(_moneyEarnedFXPath))) {
  // One pool for each path; PlayBurst later finds the right one by its prefab, so a new path in
  // the list needs no other change.
  for (const char* path : _pooledBurstPaths) {
    _burstPools.push_back(
        std::make_unique<korva::ObjectPool>(resourceProvider.GetResourcePrefab<ParticleSystemLifetime>(path)));
  }
}

FXFactory::~FXFactory() = default;

Crack& FXFactory::CreateCrack(const glm::vec3& position) {
  Crack& crack = *_crackPool->GetObject<Crack>();
  // A reused copy may still have its last pose, so position and rotation are both set on each
  // call.
  crack.transform().SetPosition(position);
  const float angle = engine::Random::Range(0.0f, 359.0f);
  crack.transform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
  return crack;
}

ParticleSystemLifetime& FXFactory::CreateSmokePS(const glm::vec3& position) {
  ParticleSystemLifetime& smoke = *_smokePSPool->GetObject<ParticleSystemLifetime>();
  smoke.transform().SetPosition(position);
  return smoke;
}

MoneyEarnedFX& FXFactory::CreateMoneyEarnedFX(const glm::vec3& position, int count) {
  // The pool is keyed on ParticleSystemLifetime, so the pop-up is reached through the copy's game
  // object; the prefab must carry both components.
  auto* lifetime = _moneyEarnedFXPool->GetObject<ParticleSystemLifetime>();
  MoneyEarnedFX& money = *lifetime->gameObject().GetComponent<MoneyEarnedFX>();
  money.Initialize(count);
  money.transform().SetPosition(position);
  return money;
}

void FXFactory::PlayBurst(const engine::Prefab<engine::ParticleSystem>& burst, const glm::vec3& position) {
  const engine::ParticleSystem* original = burst.Get();
  // An unset burst plays nothing.
  if (!original) return;
  for (const std::unique_ptr<korva::ObjectPool>& pool : _burstPools) {
    // The pool's prefab and the burst are different component types, so they are matched by the
    // game object they sit on. Only the very same template matches, not a look-alike.
    if (pool->prefab() && &pool->prefab()->gameObject() == &original->gameObject()) {
      pool->GetObject()->transform().SetPosition(position);
      return;
    }
  }
  // glm::quat takes w first, so this is the identity: the copy is not turned.
  engine::Instantiate(burst, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void FXFactory::ResetPools() {
  for (korva::ObjectPool* pool : {_crackPool.get(), _smokePSPool.get(), _moneyEarnedFXPool.get()}) {
    // Reset comes before Fill; the other way round, the new copies would be forgotten with the old
    // ones.
    pool->ResetPool();
    pool->Fill();
  }
  for (const std::unique_ptr<korva::ObjectPool>& pool : _burstPools) {
    pool->ResetPool();
    pool->Fill();
  }
}

void FXFactory::FillPoolsForMatch() {
  for (korva::ObjectPool* pool : {_crackPool.get(), _smokePSPool.get(), _moneyEarnedFXPool.get()}) {
    pool->FillForMatch();
  }
  for (const std::unique_ptr<korva::ObjectPool>& pool : _burstPools) pool->FillForMatch();
}

}  // namespace stonewall
