/*
 * Counts a randomly drawn interval down and, when it runs out, draws the next one and asks the
 * spawner for a building.
 */
#include "game/characters/BotRandomSpawnBuilding.h"

#include "game/building/BuildingSpawner.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/random/Random.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BotRandomSpawnBuilding)

void BotRandomSpawnBuilding::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("BuildingSpawner", BuildingSpawner);
  visitor.Field("MinCooldown", MinCooldown);
  visitor.Field("MaxCooldown", MaxCooldown);
}

// The first attempt waits for a full interval too, instead of coming on the first frame.
void BotRandomSpawnBuilding::Start() { DrawCooldown(); }

void BotRandomSpawnBuilding::Update() {
  _cooldown -= engine::Time::deltaTime;
  if (_cooldown > 0.0f) return;
  // The new draw replaces what is left, so time overshot by a long frame is not carried over.
  DrawCooldown();
  if (stonewall::BuildingSpawner* spawner = BuildingSpawner.Get()) spawner->TrySpawnBuilding();
}

void BotRandomSpawnBuilding::DrawCooldown() { _cooldown = engine::Random::Range(MinCooldown, MaxCooldown); }

}  // namespace stonewall
