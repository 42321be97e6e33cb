#pragma once
#include <memory>

#include "game/data/OneTimeActions.h"
#include "game/data/PlayerProgress.h"
#include "game/data/SkinProgress.h"
#include "game/flow/IService.h"

namespace stonewall {

class SaveLoadService;

// Holds the live progress records for the whole run; every part changes them in
// place and saves through SaveProgress.
class SavedDataProvider : public IService {
 public:
  explicit SavedDataProvider(SaveLoadService& saveLoad) : _saveLoad(&saveLoad) {}

  // Null until LoadProgress has run.
  stonewall::PlayerProgress* PlayerProgress() const { return _playerProgress.get(); }
  stonewall::SkinProgress* SkinProgress() const { return _skinProgress.get(); }
  stonewall::OneTimeActions* OneTimeActions() const { return _oneTimeActions.get(); }

  // Loads each record, or starts it fresh (written by the next save).
  void LoadProgress();
  // Puts fresh records in place of the loaded ones (the same objects, so whoever
  // holds them sees the change); the next save writes them.
  void StartFresh();
  // Writes all three records.
  void SaveProgress();

 private:
  std::unique_ptr<stonewall::PlayerProgress> _playerProgress;
  std::unique_ptr<stonewall::SkinProgress> _skinProgress;
  std::unique_ptr<stonewall::OneTimeActions> _oneTimeActions;
  SaveLoadService* _saveLoad;
};

}  // namespace stonewall
