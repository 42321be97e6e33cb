/*
 * Keeps the skins owned and worn on each side in step: OpenSkin adds the id to a side's list and
 * puts it on in one call.
 */
#include "game/data/SkinProgress.h"

#include <algorithm>

namespace stonewall {

// The worn ids already hold their header defaults when this body runs, so a fresh record owns
// Stickman and Among_red and meets UnsoundField's rule that the worn skin is owned.
SkinProgress::SkinProgress() {
  _openedKillerSkins.List.push_back(CurrentKillerSkinTypeId);
  _openedSurvivorSkins.List.push_back(CurrentSurvivorSkinTypeId);
}

void SkinProgress::OpenSkin(SkinTypeId skinTypeId, CharacterType characterType) {
  switch (characterType) {
    case CharacterType::Killer:
      _openedKillerSkins.List.push_back(skinTypeId);
      CurrentKillerSkinTypeId = skinTypeId;
      break;
    case CharacterType::Survivor:
      _openedSurvivorSkins.List.push_back(skinTypeId);
      CurrentSurvivorSkinTypeId = skinTypeId;
      break;
    case CharacterType::None:
      break;
  }
}

bool SkinProgress::SkinIsOpened(SkinTypeId skinTypeId) const {
  auto has = [&](const SerializableList<SkinTypeId>& list) {
    return std::find(list.List.begin(), list.List.end(), skinTypeId) != list.List.end();
  };
  return has(_openedKillerSkins) || has(_openedSurvivorSkins);
}

}  // namespace stonewall
