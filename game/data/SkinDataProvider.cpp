/*
 * Loads the skin catalogue once, in the constructor, into a map keyed by skin id, and answers
 * lookups from it. The player's skin follows the saved progress as it stands at each call, while a
 * bot's is drawn from a fixed id list. Both end in GetSkinData, so both can give null.
 */
#include "game/data/SkinDataProvider.h"

#include "game/data/CatalogueError.h"
#include "game/data/SavedDataProvider.h"
#include "game/flow/ResourceProvider.h"
#include "platform/random/Random.h"

namespace stonewall {

SkinDataProvider::SkinDataProvider(SavedDataProvider& savedDataProvider) : _savedDataProvider(&savedDataProvider) {
  LoadSkinData();
}

void SkinDataProvider::LoadSkinData() {
  for (auto& skin : ResourceProvider().LoadAll<SkinData>(_skinDataPath)) {
    // emplace keeps the first entry and reports false for a taken id, so a duplicate stops the
    // load instead of being dropped unnoticed.
    if (!_skinDataDictionary.emplace(skin->SkinTypeId, skin).second) {
      throw CatalogueError("two skins with the id " + std::to_string(static_cast<int>(skin->SkinTypeId)) +
                           " under " + _skinDataPath + " (" + skin->path() + ")");
    }
  }
}

SkinData* SkinDataProvider::GetSkinData(SkinTypeId skinTypeId) const {
  auto it = _skinDataDictionary.find(skinTypeId);
  return it == _skinDataDictionary.end() ? nullptr : it->second.get();
}

SkinData* SkinDataProvider::GetPlayerSkinData(CharacterType characterType) const {
  // The record must exist by now: it is null until the provider has loaded or started fresh.
  const stonewall::SkinProgress& skins = *_savedDataProvider->SkinProgress();
  return GetSkinData(characterType == CharacterType::Killer ? skins.CurrentKillerSkinTypeId
                                                            : skins.CurrentSurvivorSkinTypeId);
}

SkinData* SkinDataProvider::GetRandomSkinData(CharacterType characterType) const {
  // The index must stay below size(): with three ids the draw is 0, 1 or 2.
  const auto& ids = characterType == CharacterType::Killer ? _killerSkinTypeIds : _survivorSkinTypeIds;
  return GetSkinData(ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))]);
}

}  // namespace stonewall
