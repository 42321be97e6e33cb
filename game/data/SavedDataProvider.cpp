/*
 * Owns the three live records between loading and saving. LoadProgress or StartFresh must run
 * before SaveProgress, which dereferences all three pointers.
 */
#include "game/data/SavedDataProvider.h"

#include "game/data/SaveLoadService.h"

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
  // LoadProgress and this branch both fill all three pointers, so testing one stands for all.
  // Before a first load there are no objects to keep, so new ones are made.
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

void SavedDataProvider::SaveProgress() { _saveLoad->SaveAll(*_playerProgress, *_skinProgress, *_oneTimeActions); }

}  // namespace stonewall
