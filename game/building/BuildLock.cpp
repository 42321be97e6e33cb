/*
 * Reacts to a spawned building by disabling a list of behaviours, turning the body towards the
 * building and running a countdown coroutine that enables them again. Start subscribes to the
 * spawner and OnDestroy unsubscribes. The routine handle is the shared state: IsLocked reads it,
 * and Cancel or a newer building stops the countdown through it.
 */
#include "game/building/BuildLock.h"

#include <glm/glm.hpp>

#include "game/building/Building.h"
#include "game/building/BuildingSpawner.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BuildLock)

void BuildLock::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_buildingSpawner", _buildingSpawner);
  visitor.Field("_lockComponents", _lockComponents);
  visitor.Field("_rb", _rb);
}

void BuildLock::Start() {
  if (BuildingSpawner* spawner = _buildingSpawner.Get()) {
    spawner->OnBuildingSpawned.Subscribe(this, &BuildLock::InBuildingSpawned);
    _subscribed = true;
  }
}

void BuildLock::OnDestroy() {
  // Start subscribes only if it found a spawner; otherwise there is nothing to undo.
  if (!_subscribed) return;
  if (BuildingSpawner* spawner = _buildingSpawner.Get()) {
    spawner->OnBuildingSpawned.Unsubscribe(this, &BuildLock::InBuildingSpawned);
  }
}

bool BuildLock::IsLocked() const {
  // The handle is not cleared when a countdown ends by itself, so a filled handle alone does not
  // mean locked. The engine has to be asked whether the routine still runs.
  return _lockRoutine && engine::Engine::Current().routines().IsRunning(_lockRoutine);
}

void BuildLock::Cancel() {
  if (_lockRoutine) StopCoroutine(_lockRoutine);
  _lockRoutine = {};
}

void BuildLock::InBuildingSpawned(Building& building) {
  LockComponents();
  if (engine::Rigidbody* rb = _rb.Get()) {
    engine::Transform& body = rb->transform();
    const glm::vec3 toBuilding = building.transform().position() - body.position();
    // Standing on the very spot gives no direction to face.
    if (glm::dot(toBuilding, toBuilding) > 1e-12f) body.SetRotation(engine::LookRotation(toBuilding));
  }
  StartLockRoutine(building.BuildTime());
}

void BuildLock::LockComponents() {
  for (const engine::Ref<engine::Behaviour>& component : _lockComponents) {
    if (engine::Behaviour* behaviour = component.Get()) behaviour->SetEnabled(false);
  }
}

void BuildLock::UnlockComponents() {
  for (const engine::Ref<engine::Behaviour>& component : _lockComponents) {
    if (engine::Behaviour* behaviour = component.Get()) behaviour->SetEnabled(true);
  }
}

void BuildLock::StartLockRoutine(float time) {
  // A restart keeps the components locked: only the end of a countdown unlocks.
  if (_lockRoutine) StopCoroutine(_lockRoutine);
  _lockRoutine = StartCoroutine(LockRoutine(time));
}

engine::Routine BuildLock::LockRoutine(float time) {
  float timer = time;
  // A time of zero or less skips the loop and goes straight on to the unlock. Otherwise each pass
  // subtracts a frame and then waits: 0.5 s with frames of 0.25 s takes two waits.
  while (timer > 0.0f) {
    timer -= engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
  // A survivor killed while its building rose stays where it fell.
  if (const auto* receiver = gameObject().GetComponent<SurvivorDamageReceiver>(); receiver && receiver->IsDead()) {
    co_return;
  }
  UnlockComponents();
}

}  // namespace stonewall
