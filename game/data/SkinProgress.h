#pragma once
#include "game/data/CharacterType.h"
#include "game/data/SerializableList.h"
#include "game/data/SkinTypeId.h"

namespace stonewall {

// Skins owned and worn on each side, stored under "SkinProgress".
struct SkinProgress {
  SkinProgress();

  SkinTypeId CurrentKillerSkinTypeId = SkinTypeId::Stickman;
  SkinTypeId CurrentSurvivorSkinTypeId = SkinTypeId::Among_red;
  SerializableList<SkinTypeId> _openedKillerSkins;
  SerializableList<SkinTypeId> _openedSurvivorSkins;

  // Owns the skin on that side and wears it; appends even an id already owned.
  void OpenSkin(SkinTypeId skinTypeId, CharacterType characterType);
  // Owned on either side.
  bool SkinIsOpened(SkinTypeId skinTypeId) const;

  template <typename V>
  void VisitFields(V& v) {
    v("CurrentKillerSkinTypeId", CurrentKillerSkinTypeId);
    v("CurrentSurvivorSkinTypeId", CurrentSurvivorSkinTypeId);
    v("_openedKillerSkins", _openedKillerSkins);
    v("_openedSurvivorSkins", _openedSurvivorSkins);
  }
};

}  // namespace stonewall
