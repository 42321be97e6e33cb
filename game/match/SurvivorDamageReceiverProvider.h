#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

namespace stonewall {

class KillerBot;
class SurvivorDamageReceiver;

// The living survivors of a match, in registration order. A survivor leaves by
// itself when it dies.
class SurvivorDamageReceiverProvider {
 public:
  SurvivorDamageReceiverProvider();
  SurvivorDamageReceiverProvider(const SurvivorDamageReceiverProvider&) = delete;
  SurvivorDamageReceiverProvider& operator=(const SurvivorDamageReceiverProvider&) = delete;

  // A second addition of the same receiver changes nothing.
  void AddSurvivorDamageReceiver(SurvivorDamageReceiver& receiver);
  // A receiver not in the list changes nothing.
  void RemoveSurvivorDamageReceiver(SurvivorDamageReceiver& receiver);

  void SetPlayerTarget(SurvivorDamageReceiver* receiver);
  // The player survivor's transform; null when the player is the killer.
  engine::Transform* GetPlayerAsTarget() const;
  // The survivor nearest to the killer (straight 3D distance); the earlier one on
  // ties; null when none is left.
  engine::Transform* GetNearestKillerTarget(const KillerBot& killer) const;

  std::int32_t SDRCount() const { return static_cast<std::int32_t>(_survivorDamageReceivers.size()); }
  std::vector<SurvivorDamageReceiver*> SurvivorDamageReceivers() const;

  // Raised after every addition or removal, with the new count.
  engine::HandlerList<std::int32_t> OnSDRCountChanged;

 private:
  std::vector<engine::Ref<SurvivorDamageReceiver>> _survivorDamageReceivers;
  engine::Ref<SurvivorDamageReceiver> _playerSDR;
  // The death handlers outlive the registry on their receivers; they watch this.
  std::shared_ptr<SurvivorDamageReceiverProvider*> _self;
};

}  // namespace stonewall
