/*
 * Binds a character model's animation driver and weapon, and can hide that weapon.
 */
#include "game/characters/Skin.h"

#include "game/characters/AnimatorController.h"
#include "game/characters/Weapon.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Skin)

void Skin::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("AnimatorController", AnimatorController);
  visitor.Field("Weapon", Weapon);
}

void Skin::HideWeapon() {
  // Switches off the whole object without destroying it, so the Weapon reference stays set.
  if (stonewall::Weapon* weapon = Weapon.Get()) weapon->gameObject().SetActive(false);
}

}  // namespace stonewall
