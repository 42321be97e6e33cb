/*
 * Keeps a list of receivers that grows and shrinks with the trigger's enter and exit contacts, and
 * loses a receiver as soon as its death is announced on the callback bus. MaxPriority scans that
 * list on request and also clears out the dead entries it meets. Those are first noted in a second
 * list and removed after the scan, since erasing during the loop would invalidate its iterators.
 */
#include "game/characters/AttackRange.h"

#include <algorithm>

#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "framework/input/LayerTrigger.h"
#include "game/characters/IDamageReceiver.h"
#include "game/characters/OnDamageReceiverDeadParams.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(AttackRange)

namespace {
IDamageReceiver* ReceiverOf(engine::Collider& collider) {
  return collider.gameObject().GetComponent<IDamageReceiver>();
}
}  // namespace

void AttackRange::Visit(engine::FieldVisitor& visitor) { visitor.Field("Trigger", Trigger); }

void AttackRange::Start() {
  // Room for what a crowded arena puts in reach, so a match adds none.
  _damageReceivers.reserve(kExpectedReceivers);
  _destroyedDamageReceivers.reserve(kExpectedReceivers);
  _deathSubscription = korva::KorvaFW::CallbackSystem()->Listen(korva::CallbackKeys::OnDamageReceiverDead, this,
                                                                &AttackRange::OnDamageReceiverDead);
  // Without a trigger the list stays empty and MaxPriority returns null.
  if (korva::LayerTrigger* trigger = Trigger.Get()) {
    _enterSubscription = trigger->ListenOnTriggerEnter(korva::LayerTrigger::Handler(this, &AttackRange::OnTriggerEntered));
    _exitSubscription = trigger->ListenOnTriggerExit(korva::LayerTrigger::Handler(this, &AttackRange::OnTriggerExited));
  }
}

IDamageReceiver* AttackRange::MaxPriority() {
  IDamageReceiver* best = nullptr;
  for (const engine::Ref<IDamageReceiver>& entry : _damageReceivers) {
    IDamageReceiver* receiver = entry.Get();
    // A receiver destroyed with its object counts as dead too.
    if (!receiver || receiver->IsDead()) {
      _destroyedDamageReceivers.push_back(entry);
      continue;
    }
    // The strict comparison keeps the earlier of two equals: with priorities 1, 3, 3 in order of
    // arrival, the second entry wins.
    if (!best || receiver->Priority() > best->Priority()) best = receiver;
  }
  DeleteDestroyedReceivers();
  return best;
}

void AttackRange::RemoveDamageReceiver(IDamageReceiver* damageReceiver) {
  if (!damageReceiver) return;
  auto it = std::find_if(_damageReceivers.begin(), _damageReceivers.end(),
                         [damageReceiver](const engine::Ref<IDamageReceiver>& r) { return r.Get() == damageReceiver; });
  if (it != _damageReceivers.end()) _damageReceivers.erase(it);
}

// A receiver destroyed since the last MaxPriority call still has its entry, so the result can hold
// null pointers.
std::vector<IDamageReceiver*> AttackRange::DamageReceivers() const {
  std::vector<IDamageReceiver*> out;
  for (const engine::Ref<IDamageReceiver>& r : _damageReceivers) out.push_back(r.Get());
  return out;
}

void AttackRange::OnTriggerEntered(engine::Collider& other) {
  if (IDamageReceiver* receiver = ReceiverOf(other)) AddDamageReceiver(receiver);
}

void AttackRange::OnTriggerExited(engine::Collider& other) {
  if (IDamageReceiver* receiver = ReceiverOf(other)) RemoveDamageReceiver(receiver);
}

// A receiver is listed at most once, which is why RemoveDamageReceiver can stop at the first
// match.
void AttackRange::AddDamageReceiver(IDamageReceiver* damageReceiver) {
  const bool known = std::any_of(_damageReceivers.begin(), _damageReceivers.end(),
                                 [damageReceiver](const engine::Ref<IDamageReceiver>& r) { return r.Get() == damageReceiver; });
  if (!known) _damageReceivers.emplace_back(damageReceiver);
}

void AttackRange::OnDamageReceiverDead(const korva::EventParams* params) {
  // Null or foreign parameters fail the cast and are ignored.
  if (const auto* dead = dynamic_cast<const OnDamageReceiverDeadParams*>(params)) {
    RemoveDamageReceiver(dead->DamageReceiver());
  }
}

// Works through the entries noted by MaxPriority; the main list must not be under iteration when
// this runs.
void AttackRange::DeleteDestroyedReceivers() {
  for (const engine::Ref<IDamageReceiver>& dead : _destroyedDamageReceivers) {
    IDamageReceiver* receiver = dead.Get();
    if (receiver) {
      RemoveDamageReceiver(receiver);
    } else {
      // A destroyed receiver has no pointer left to search by, so all empty entries go at once.
      // With two of them noted, the first pass removes both and the second finds nothing.
      std::erase_if(_damageReceivers, [](const engine::Ref<IDamageReceiver>& r) { return !r; });
    }
  }
  _destroyedDamageReceivers.clear();
}

}  // namespace stonewall
