/*
 * Keeps a list of references to survivors and answers who is nearest to a killer. Adding a
 * receiver also subscribes to its death, which leads back to the removal, and both report the new
 * count. The player's receiver is held apart from the list, so removal does not clear it.
 */
#include "game/match/SurvivorDamageReceiverProvider.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "game/characters/KillerBot.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "platform/core/Transform.h"

namespace stonewall {

// The shared pointer dies with the registry, which is how a death handler learns that the registry
// is gone.
SurvivorDamageReceiverProvider::SurvivorDamageReceiverProvider()
    : _self(std::make_shared<SurvivorDamageReceiverProvider*>(this)) {}

void SurvivorDamageReceiverProvider::AddSurvivorDamageReceiver(SurvivorDamageReceiver& receiver) {
  auto found = std::find(_survivorDamageReceivers.begin(), _survivorDamageReceivers.end(), &receiver);
  if (found != _survivorDamageReceivers.end()) return;
  _survivorDamageReceivers.emplace_back(&receiver);
  std::weak_ptr<SurvivorDamageReceiverProvider*> self = _self;
  engine::Ref<SurvivorDamageReceiver> dying(&receiver);
  // The handler stays subscribed after a removal by hand; a later death then finds no entry and
  // changes nothing.
  receiver.OnDead.Subscribe(engine::Handler<>([self, dying] {
    std::shared_ptr<SurvivorDamageReceiverProvider*> provider = self.lock();
    if (provider && dying) (*provider)->RemoveSurvivorDamageReceiver(*dying);
  }));
  // Raised once the list has changed, so a handler that asks for SDRCount sees the same number.
  OnSDRCountChanged.Invoke(SDRCount());
}

void SurvivorDamageReceiverProvider::RemoveSurvivorDamageReceiver(SurvivorDamageReceiver& receiver) {
  auto found = std::find(_survivorDamageReceivers.begin(), _survivorDamageReceivers.end(), &receiver);
  if (found == _survivorDamageReceivers.end()) return;
  _survivorDamageReceivers.erase(found);
  OnSDRCountChanged.Invoke(SDRCount());
}

void SurvivorDamageReceiverProvider::SetPlayerTarget(SurvivorDamageReceiver* receiver) { _playerSDR.Reset(receiver); }

engine::Transform* SurvivorDamageReceiverProvider::GetPlayerAsTarget() const {
  SurvivorDamageReceiver* player = _playerSDR.Get();
  return player ? &player->Transform() : nullptr;
}

engine::Transform* SurvivorDamageReceiverProvider::GetNearestKillerTarget(const KillerBot& killer) const {
  const glm::vec3 from = killer.Transform().position();
  float bestDistance = std::numeric_limits<float>::max();
  engine::Transform* best = nullptr;
  for (const engine::Ref<SurvivorDamageReceiver>& entry : _survivorDamageReceivers) {
    SurvivorDamageReceiver* receiver = entry.Get();
    if (!receiver) continue;  // destroyed with its scene
    const float distance = glm::distance(from, receiver->Transform().position());
    // The strict comparison keeps the earlier survivor on a tie.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &receiver->Transform();
    }
  }
  return best;
}

std::vector<SurvivorDamageReceiver*> SurvivorDamageReceiverProvider::SurvivorDamageReceivers() const {
  std::vector<SurvivorDamageReceiver*> receivers;
  // An entry whose receiver was destroyed without dying yields null here and still counts in
  // SDRCount, so callers must check each pointer.
  for (const engine::Ref<SurvivorDamageReceiver>& entry : _survivorDamageReceivers) receivers.push_back(entry.Get());
  return receivers;
}

}  // namespace stonewall
