#pragma once
#include "game/data/CharacterType.h"
#include "game/data/SerializableList.h"
#include "game/data/SkinTypeId.h"
#include "platform/content/FieldVisitor.h"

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

  void Visit(engine::FieldVisitor& v) {
    v.Field("CurrentKillerSkinTypeId", CurrentKillerSkinTypeId);
    v.Field("CurrentSurvivorSkinTypeId", CurrentSurvivorSkinTypeId);
    v.Field("_openedKillerSkins", _openedKillerSkins);
    v.Field("_openedSurvivorSkins", _openedSurvivorSkins);
  }
};

}  // namespace stonewall
