#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "game/flow/IService.h"

namespace korva {
class ObjectPool;
}

namespace stonewall {

class ResourceProvider;
class Crack;
class ParticleSystemLifetime;
class MoneyEarnedFX;

// Creates the pooled effects: cracks, smoke puffs and money pop-ups.
class FXFactory : public IService {
 public:
  static constexpr const char* _crackPath = "Prefabs/FX/Crack";
  static constexpr const char* _smokePSPath = "Prefabs/FX/Smoke PS";
  static constexpr const char* _moneyEarnedFXPath = "Prefabs/FX/MoneyEarnedFX";

  explicit FXFactory(ResourceProvider& resourceProvider);
  ~FXFactory() override;

  // Turned about the up axis by a random angle in [0, 359] degrees.
  Crack& CreateCrack(const glm::vec3& position);
  ParticleSystemLifetime& CreateSmokePS(const glm::vec3& position);
  MoneyEarnedFX& CreateMoneyEarnedFX(const glm::vec3& position, int count);
  // Forgets the waiting copies (they went with the previous level scene).
  void ResetPools();

 private:
  std::unique_ptr<korva::ObjectPool> _crackPool;
  std::unique_ptr<korva::ObjectPool> _smokePSPool;
  std::unique_ptr<korva::ObjectPool> _moneyEarnedFXPool;
};

}  // namespace stonewall
