/*
 * Matches each animation event by name and forwards it to the attacker looked up once in Start;
 * without an attacker a known event is still reported as handled.
 */
#include "game/characters/AttackEventHandler.h"

#include "game/characters/IAttack.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(AttackEventHandler)

void AttackEventHandler::Start() { _attack.Reset(gameObject().GetComponentInParent<IAttack>()); }

bool AttackEventHandler::OnAnimationEvent(const std::string& function) {
  if (function == _hitEvent) {
    HitEvent();
    return true;
  }
  if (function == _endAttackEvent) {
    EndAttackEvent();
    return true;
  }
  // Any other name is left unhandled, and the caller learns so from the result.
  return false;
}

void AttackEventHandler::HitEvent() {
  if (IAttack* attack = _attack.Get()) attack->HitEvent();
}

void AttackEventHandler::EndAttackEvent() {
  if (IAttack* attack = _attack.Get()) attack->EndAttackEvent();
}

}  // namespace stonewall
