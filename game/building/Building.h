#pragma once
#include "framework/pool/PooledObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace stonewall {

class AudioDataProvider;
class BuildingDamageReceiver;
class FXFactory;
class Wallet;

// A wall a survivor raises. Each life starts in the pool: it grows out of the
// ground over BuildTime with a puff of smoke, stands until one hit breaks it, and
// goes back to the pool.
class Building : public korva::PooledObject {
 public:
  static constexpr float DefaultBuildTime = 0.5f;

  void Visit(engine::FieldVisitor& visitor) override;

  // A new life: the receiver is readied, the visible part rises from nothing, and
  // the smoke comes at the end of the frame, once the factory has put the
  // building in its place.
  void Initialize(Wallet& wallet, FXFactory& fxFactory, AudioDataProvider& audioDataProvider);

  float BuildTime() const { return _buildTime; }
  engine::Transform* Visual() const;
  BuildingDamageReceiver* DamageReceiver() const { return _damageReceiver.Get(); }

 private:
  engine::Routine InitializeRoutine(FXFactory& fxFactory);

  float _buildTime = DefaultBuildTime;
  engine::Ref<engine::GameObject> visual;
  engine::Ref<BuildingDamageReceiver> _damageReceiver;
};

}  // namespace stonewall
