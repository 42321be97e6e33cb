/*
 * Turns the three progress records into JSON text in the preferences store and back. Loading goes
 * through one template: it parses the text, then asks UnsoundField whether the game can play with
 * the values. A parse error and an unsound value end on the same path, which sets the old text
 * aside and returns null. Callers thus see null for a missing record and for a rejected one alike,
 * and must supply a default record themselves.
 */
#include "game/data/SaveLoadService.h"

#include "game/data/DataExtensions.h"
#include "game/data/RecordSoundness.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall {

void SaveLoadService::SavePlayerProgress(PlayerProgress& progress) {
  engine::PlayerPrefs::SetString(_playerProgressKey, ToJson(progress));
}

void SaveLoadService::SaveSkinProgress(SkinProgress& progress) {
  engine::PlayerPrefs::SetString(_skinProgressKey, ToJson(progress));
}

void SaveLoadService::SaveOneTimeActions(OneTimeActions& actions) {
  engine::PlayerPrefs::SetString(_oneTimeActions, ToJson(actions));
}

void SaveLoadService::SaveAll(PlayerProgress& player, SkinProgress& skins, OneTimeActions& actions) {
  engine::PlayerPrefs::SetStrings({{_playerProgressKey, ToJson(player)},
                                   {_skinProgressKey, ToJson(skins)},
                                   {_oneTimeActions, ToJson(actions)}});
}

std::unique_ptr<PlayerProgress> SaveLoadService::LoadPlayerProgress() { return Load<PlayerProgress>(_playerProgressKey); }
std::unique_ptr<SkinProgress> SaveLoadService::LoadSkinProgress() { return Load<SkinProgress>(_skinProgressKey); }
std::unique_ptr<OneTimeActions> SaveLoadService::LoadOneTimeActions() { return Load<OneTimeActions>(_oneTimeActions); }

template <typename T>
std::unique_ptr<T> SaveLoadService::Load(const char* key) {
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  std::string fault;
  try {
    std::unique_ptr<T> record = ToDeserialized<T>(text);
    // A null record leaves here without a warning: with nothing stored, there is no text to set
    // aside.
    if (!record) return record;
    const std::optional<std::string> unsound = UnsoundField(*record);
    if (!unsound) return record;
    fault = *unsound;
  } catch (const RecordFormatError& error) {
    fault = error.what();
  }
  // The text must be set aside before null goes back, since the caller then starts a default
  // record whose next save writes over this key.
  engine::PlayerPrefs::SetAside(key, text);
  engine::Log::Warning(std::string("saved data: \"") + key + "\" could not be used (" + fault +
                       "); starting it fresh, the old text is kept aside in the preferences store");
  return nullptr;
}

}  // namespace stonewall
