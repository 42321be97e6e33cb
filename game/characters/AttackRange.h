#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace engine {
class Collider;
}

namespace korva {
class EventParams;
class LayerTrigger;
}  // namespace korva

namespace stonewall {

class IDamageReceiver;

// The receivers within a killer bot's reach, kept from its trigger volume's
// contacts, and the choice of which one to attack. Distance plays no part: all
// that is inside the volume counts as in reach.
class AttackRange : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  // The living receiver of highest priority; of equal ones, the one that came
  // first. Dead receivers met on the way are dropped. Null when none is left.
  IDamageReceiver* MaxPriority();
  void RemoveDamageReceiver(IDamageReceiver* damageReceiver);

  // In order of arrival.
  std::vector<IDamageReceiver*> DamageReceivers() const;

  engine::Ref<korva::LayerTrigger> Trigger;

 private:
  static constexpr std::size_t kExpectedReceivers = 32;

  void OnTriggerEntered(engine::Collider& other);
  void OnTriggerExited(engine::Collider& other);
  void AddDamageReceiver(IDamageReceiver* damageReceiver);
  void OnDamageReceiverDead(const korva::EventParams* params);
  void DeleteDestroyedReceivers();

  std::vector<engine::Ref<IDamageReceiver>> _damageReceivers;
  // Found dead during one MaxPriority call; empty between calls.
  std::vector<engine::Ref<IDamageReceiver>> _destroyedDamageReceivers;
  // Each ends with the range (the bus also drops its handlers at every level load).
  engine::Subscription _deathSubscription;
  engine::Subscription _enterSubscription;
  engine::Subscription _exitSubscription;
};

}  // namespace stonewall
