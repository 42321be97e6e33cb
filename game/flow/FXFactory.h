#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/content/Prefab.h"

#include "game/flow/IService.h"

namespace engine {
class ParticleSystem;
}
namespace korva {
class ObjectPool;
}

namespace stonewall {

class ResourceProvider;
class Crack;
class ParticleSystemLifetime;
class MoneyEarnedFX;

// Creates the pooled effects: cracks, smoke puffs, money pop-ups and the bursts
// of a death (blood, building debris).
class FXFactory : public IService {
 public:
  static constexpr const char* _crackPath = "Prefabs/FX/Crack";
  static constexpr const char* _smokePSPath = "Prefabs/FX/Smoke PS";
  static constexpr const char* _moneyEarnedFXPath = "Prefabs/FX/MoneyEarnedFX";
  // One-off bursts kept in pools; others named by content are copied anew.
  static constexpr const char* _pooledBurstPaths[] = {"Prefabs/FX/Blood PS", "Prefabs/FX/Building Debris PS"};

  explicit FXFactory(ResourceProvider& resourceProvider);
  ~FXFactory() override;

  // Turned about the up axis by a random angle in [0, 359] degrees.
  Crack& CreateCrack(const glm::vec3& position);
  ParticleSystemLifetime& CreateSmokePS(const glm::vec3& position);
  MoneyEarnedFX& CreateMoneyEarnedFX(const glm::vec3& position, int count);
  // Plays the burst at `position`: a pooled copy when the template is one of the
  // pooled bursts, else a new copy.
  void PlayBurst(const engine::Prefab<engine::ParticleSystem>& burst, const glm::vec3& position);
  // Forgets the waiting copies (they went with the previous level scene) and
  // makes each pool's start count ready in the new one.
  void ResetPools();
  // Makes the effects a match takes ready (each pool's MatchCount), before it begins.
  void FillPoolsForMatch();

 private:
  std::unique_ptr<korva::ObjectPool> _crackPool;
  std::unique_ptr<korva::ObjectPool> _smokePSPool;
  std::unique_ptr<korva::ObjectPool> _moneyEarnedFXPool;
  std::vector<std::unique_ptr<korva::ObjectPool>> _burstPools;
};

}  // namespace stonewall
