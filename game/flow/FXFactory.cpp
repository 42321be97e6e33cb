#include "game/flow/FXFactory.h"

#include "framework/pool/ObjectPool.h"
#include "game/building/Crack.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/building/ParticleSystemLifetime.h"
#include "game/flow/ResourceProvider.h"
#include "platform/core/Transform.h"
#include "platform/random/Random.h"

namespace stonewall {

FXFactory::FXFactory(ResourceProvider& resourceProvider)
    : _crackPool(std::make_unique<korva::ObjectPool>(resourceProvider.GetResourcePrefab<Crack>(_crackPath))),
      _smokePSPool(
          std::make_unique<korva::ObjectPool>(resourceProvider.GetResourcePrefab<ParticleSystemLifetime>(_smokePSPath))),
      _moneyEarnedFXPool(std::make_unique<korva::ObjectPool>(
          resourceProvider.GetResourcePrefab<ParticleSystemLifetime>(_moneyEarnedFXPath))) {}

FXFactory::~FXFactory() = default;

Crack& FXFactory::CreateCrack(const glm::vec3& position) {
  Crack& crack = *_crackPool->GetObject<Crack>();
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
  auto* lifetime = _moneyEarnedFXPool->GetObject<ParticleSystemLifetime>();
  MoneyEarnedFX& money = *lifetime->gameObject().GetComponent<MoneyEarnedFX>();
  money.Initialize(count);
  money.transform().SetPosition(position);
  return money;
}

void FXFactory::ResetPools() {
  _crackPool->ResetPool();
  _smokePSPool->ResetPool();
  _moneyEarnedFXPool->ResetPool();
}

}  // namespace stonewall
