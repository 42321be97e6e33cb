/*
 * Prepares a wall for a new life: Initialize passes the services to the damage receiver, restarts
 * the growth of the visible part and starts a coroutine that asks the factory for smoke.
 */
#include "game/building/Building.h"

#include "game/building/BuildingDamageReceiver.h"
#include "game/flow/FXFactory.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/tween/Tweens.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Building)

void Building::Visit(engine::FieldVisitor& visitor) {
  VisitPoolFields(visitor);
  visitor.Field("_buildTime", _buildTime);
  visitor.Field("visual", visual);
  visitor.Field("_damageReceiver", _damageReceiver);
}

engine::Transform* Building::Visual() const {
  engine::GameObject* object = visual.Get();
  return object ? &object->transform() : nullptr;
}

void Building::Initialize(Wallet& wallet, FXFactory& fxFactory, AudioDataProvider& audioDataProvider) {
  if (BuildingDamageReceiver* receiver = _damageReceiver.Get()) receiver->Initialize(wallet, fxFactory, audioDataProvider);
  if (engine::Transform* shown = Visual()) {
    // A building broken while it rose still has its old tween running.
    engine::Tweens::KillAllOf(*shown);
    // Set to zero only after the old tween is gone, which could otherwise overwrite it, and before
    // the new tween is made, so that growth starts from nothing.
    shown->SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::ToScale(*shown, glm::vec3(1.0f), _buildTime).SetEase(engine::Ease::OutBack);
  }
  StartCoroutine(InitializeRoutine(fxFactory));
}

engine::Routine Building::InitializeRoutine(FXFactory& fxFactory) {
  co_await engine::EndOfFrame{};
  const engine::Transform* shown = Visual();
  // The position is read after the wait, so a move made earlier in the frame counts. Without a
  // visible part the building's own position serves.
  fxFactory.CreateSmokePS(shown ? shown->position() : transform().position());
}

}  // namespace stonewall
