#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class BuildingSpawner;

// Makes a survivor bot try to raise a building at random intervals. A refused
// attempt waits for the next interval like a successful one.
class BotRandomSpawnBuilding : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;

  float RemainingCooldown() const { return _cooldown; }

  engine::Ref<stonewall::BuildingSpawner> BuildingSpawner;
  float MinCooldown = 1.0f;  // seconds
  float MaxCooldown = 3.0f;  // seconds

 private:
  void DrawCooldown();

  float _cooldown = 0.0f;
};

}  // namespace stonewall
