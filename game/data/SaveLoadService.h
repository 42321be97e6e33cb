#pragma once
#include <memory>

#include "game/data/OneTimeActions.h"
#include "game/data/PlayerProgress.h"
#include "game/data/SkinProgress.h"
#include "game/flow/IService.h"

namespace stonewall {

// Keeps each progress record as compact JSON text under its key in the preferences store.
class SaveLoadService : public IService {
 public:
  static constexpr const char* _playerProgressKey = "PlayerProgress";
  static constexpr const char* _skinProgressKey = "SkinProgress";
  static constexpr const char* _oneTimeActions = "OneTimeActions";

  void SavePlayerProgress(PlayerProgress& progress);
  void SaveSkinProgress(SkinProgress& progress);
  void SaveOneTimeActions(OneTimeActions& actions);
  // The three records in one transaction: a crash never leaves one new and another old.
  void SaveAll(PlayerProgress& player, SkinProgress& skins, OneTimeActions& actions);

  // Null when nothing is stored, and also when the stored text cannot be read:
  // that text is then set aside in the store (never lost) with a warning.
  std::unique_ptr<PlayerProgress> LoadPlayerProgress();
  std::unique_ptr<SkinProgress> LoadSkinProgress();
  std::unique_ptr<OneTimeActions> LoadOneTimeActions();

 private:
  template <typename T>
  std::unique_ptr<T> Load(const char* key);
};

}  // namespace stonewall
