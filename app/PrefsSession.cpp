/*
 * Puts a store behind PlayerPrefs for this object's lifetime. GameSession destroys it after the
 * engine, so the store is still there while the engine is torn down.
 */
#include "app/PrefsSession.h"

#include <memory>

#include "platform/prefs/OpenPreferences.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"

namespace stonewall::app {

PrefsSession::PrefsSession(const std::filesystem::path& file) {
  engine::PlayerPrefs::UseStore(engine::OpenPreferencesMovingDamagedAside(file));
}

PrefsSession::~PrefsSession() { engine::PlayerPrefs::UseStore(nullptr); }

}  // namespace stonewall::app
