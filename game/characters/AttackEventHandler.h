#pragma once
#include <string>

#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class IAttack;

// Sits on a skin's animated object and hands the attack clip's events to the
// character's attacker, found on this object or the nearest ancestor with one.
class AttackEventHandler : public engine::Component, public engine::IAnimationEventReceiver {
 public:
  static constexpr const char* _hitEvent = "HitEvent";
  static constexpr const char* _endAttackEvent = "EndAttackEvent";

  void Start() override;
  bool OnAnimationEvent(const std::string& function) override;

  void HitEvent();
  void EndAttackEvent();

  IAttack* Attack() const { return _attack.Get(); }

 private:
  engine::Ref<IAttack> _attack;
};

}  // namespace stonewall
