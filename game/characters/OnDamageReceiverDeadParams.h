#pragma once
#include "framework/events/EventParams.h"

namespace stonewall {

class IDamageReceiver;

// Payload of "OnDamageReceiverDead": the survivor or building that has just died.
class OnDamageReceiverDeadParams : public korva::EventParams {
 public:
  explicit OnDamageReceiverDeadParams(IDamageReceiver* damageReceiver) : _damageReceiver(damageReceiver) {}

  IDamageReceiver* DamageReceiver() const { return _damageReceiver; }

 private:
  IDamageReceiver* _damageReceiver;
};

}  // namespace stonewall
