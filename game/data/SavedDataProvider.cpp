#include "game/data/SavedDataProvider.h"

#include <string>

#include "game/data/SaveLoadService.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesError.h"

namespace stonewall {

void SavedDataProvider::LoadProgress() {
  _playerProgress = _saveLoad->LoadPlayerProgress();
  if (!_playerProgress) _playerProgress = std::make_unique<stonewall::PlayerProgress>();
  _skinProgress = _saveLoad->LoadSkinProgress();
  if (!_skinProgress) _skinProgress = std::make_unique<stonewall::SkinProgress>();
  _oneTimeActions = _saveLoad->LoadOneTimeActions();
  if (!_oneTimeActions) _oneTimeActions = std::make_unique<stonewall::OneTimeActions>();
}

void SavedDataProvider::StartFresh() {
  if (!_playerProgress) {
    _playerProgress = std::make_unique<stonewall::PlayerProgress>();
    _skinProgress = std::make_unique<stonewall::SkinProgress>();
    _oneTimeActions = std::make_unique<stonewall::OneTimeActions>();
    return;
  }
  *_playerProgress = stonewall::PlayerProgress();
  *_skinProgress = stonewall::SkinProgress();
  *_oneTimeActions = stonewall::OneTimeActions();
}

bool SavedDataProvider::SaveProgress() {
  try {
    _saveLoad->SaveAll(*_playerProgress, *_skinProgress, *_oneTimeActions);
  } catch (const engine::PreferencesError& error) {
    // The records stay as they are in memory and the next save writes them all.
    if (!_saveFailing) {
      engine::Log::Warning(std::string("saved data: the progress could not be saved (") + error.what() +
                           "); play goes on and the next save tries again");
    }
    _saveFailing = true;
    return false;
  }
  if (_saveFailing) engine::Log::Info("saved data: the progress is saved again");
  _saveFailing = false;
  return true;
}

}  // namespace stonewall
