#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Rigidbody;
}

namespace stonewall {

class Building;
class BuildingSpawner;

// Holds a builder still while its new building rises: its movement components
// are switched off and it turns to face the building, for the building's build
// time. A new building during the lock starts the countdown again.
class BuildLock : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void OnDestroy() override;

  bool IsLocked() const;
  // Ends a running lock without switching the components back on: whoever called
  // it has stopped the builder for good (the match is over).
  void Cancel();

 private:
  void InBuildingSpawned(Building& building);
  void LockComponents();
  void UnlockComponents();
  void StartLockRoutine(float time);
  engine::Routine LockRoutine(float time);

  engine::Ref<BuildingSpawner> _buildingSpawner;
  std::vector<engine::Ref<engine::Behaviour>> _lockComponents;
  engine::Ref<engine::Rigidbody> _rb;
  engine::RoutineHandle _lockRoutine;
  bool _subscribed = false;
};

}  // namespace stonewall
