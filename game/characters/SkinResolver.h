#pragma once
#include "game/data/CharacterType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

class Skin;
class SkinData;
class SkinDataProvider;

// Puts a skin on a character (or on the shop's preview): an instance of the skin
// template, made a child of this object. Holds at most one skin at a time.
class SkinResolver : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;

  void Initialize(SkinDataProvider& skinDataProvider);

  // The skin the player wears on that side.
  void SetPlayerSkin(CharacterType characterType);
  // A random skin of that side (bots).
  void SetRandomSkin(CharacterType characterType);
  // Replaces the current skin; the old one's object goes at the end of the frame.
  // Without skin data (a catalogue miss) no new skin is made.
  void SetSkin(const SkinData* skinData);

  Skin* CurrentSkin() const { return _currentSkin.Get(); }
  const SkinData* CurrentSkinData() const { return _currentSkinData; }

  // Shop preview: the skin's local scale = (1, 1, 1) x ShopSize.
  void SetShopSize();
  // Shop preview: the skin's local position = ShopLocalPosition, unless that is zero.
  void SetShopLocalPosition();

 private:
  SkinDataProvider* _skinDataProvider = nullptr;
  engine::Ref<Skin> _currentSkin;
  const SkinData* _currentSkinData = nullptr;
};

}  // namespace stonewall
