/*
 * Forwards the death of the player's survivor to the level that is current when it happens.
 */
#include "game/characters/PlayerDeathObserver.h"

#include "game/characters/SurvivorDamageReceiver.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/match/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(PlayerDeathObserver)

void PlayerDeathObserver::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_playerDamageReceiver", _playerDamageReceiver);
}

void PlayerDeathObserver::Initialize(LevelInfoProvider& levelInfoProvider) {
  _levelInfo = &levelInfoProvider;
  SurvivorDamageReceiver* receiver = _playerDamageReceiver.Get();
  // A repeated call replaces the provider but adds no second listener, so one death is reported
  // once.
  if (!receiver || _deathSubscription.active()) return;
  _deathSubscription = receiver->OnDead.Listen(this, &PlayerDeathObserver::Death);
}

void PlayerDeathObserver::OnDestroy() { _deathSubscription.Cancel(); }

void PlayerDeathObserver::Death() {
  // The level is looked up at the moment of death, not stored in Initialize, where it could go
  // stale.
  if (Level* level = _levelInfo ? _levelInfo->CurrentLevel() : nullptr) level->PlayerDeath();
}

}  // namespace stonewall
