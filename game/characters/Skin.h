#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class AnimatorController;
class Weapon;

// The root of a character model that a skin's template carries: its animation
// driver and, on killer skins, its weapon.
class Skin : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  // Shop preview: deactivates the weapon's object, if the skin has one.
  void HideWeapon();

  engine::Ref<stonewall::AnimatorController> AnimatorController;
  engine::Ref<stonewall::Weapon> Weapon;  // empty on skins without a weapon
};

}  // namespace stonewall
