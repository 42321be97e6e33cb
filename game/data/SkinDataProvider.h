#pragma once
#include <array>
#include <memory>
#include <unordered_map>

#include "game/data/CharacterType.h"
#include "game/data/SkinData.h"
#include "game/data/SkinTypeId.h"
#include "game/flow/IService.h"

namespace stonewall {

class SavedDataProvider;

// The skin catalogue, and which skin the player wears on each side.
class SkinDataProvider : public IService {
 public:
  static constexpr const char* _skinDataPath = "ScriptableObjects/SkinData";

  explicit SkinDataProvider(SavedDataProvider& savedDataProvider);

  // Null when the catalogue has no such skin.
  SkinData* GetSkinData(SkinTypeId skinTypeId) const;
  // Killer: the worn killer skin; any other side: the worn survivor skin.
  SkinData* GetPlayerSkinData(CharacterType characterType) const;
  // A uniformly drawn skin of the side, for a bot.
  SkinData* GetRandomSkinData(CharacterType characterType) const;

 private:
  void LoadSkinData();

  std::unordered_map<SkinTypeId, std::shared_ptr<SkinData>> _skinDataDictionary;
  SavedDataProvider* _savedDataProvider;
  std::array<SkinTypeId, 3> _killerSkinTypeIds{SkinTypeId::Blue, SkinTypeId::HuggyWuggy, SkinTypeId::Stickman};
  std::array<SkinTypeId, 3> _survivorSkinTypeIds{SkinTypeId::Among_red, SkinTypeId::Among_purple,
                                                 SkinTypeId::Among_green};
};

}  // namespace stonewall
