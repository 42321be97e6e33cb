#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framework/particles/PSCData.h"
#include "framework/particles/PlayingPSC.h"
#include "platform/core/Component.h"

namespace korva {

class ObjectPool;
class ParticleSystemController;

// Plays registered particle effects from pools and returns each copy to its pool
// once its release time has passed, at most one copy per frame.
class ParticleSystemManager : public engine::Component {
 public:
  int startCountPerPool = 5;

  ParticleSystemManager();
  ~ParticleSystemManager() override;

  void Visit(engine::FieldVisitor& visitor) override;
  void Update() override;

  void Initialize();
  // Registering a template again does nothing.
  void RegisterPSC(ParticleSystemController* psc);
  void PlayPSC(ParticleSystemController* psc, const PSCData& pscData);

  bool IsRegistered(const ParticleSystemController* psc) const { return pscPoolDictionary.count(psc) > 0; }
  ObjectPool* PoolOf(const ParticleSystemController* psc) const;
  const std::vector<PlayingPSC>& PlayingPSCs() const { return playingPSCs; }

 private:
  void CheckForPSCHaveBeReleased(float deltaTime);

  // Keyed by the template's identity.
  std::map<const ParticleSystemController*, std::unique_ptr<ObjectPool>> pscPoolDictionary;
  std::vector<PlayingPSC> playingPSCs;
};

}  // namespace korva
