#include "app/PrefsSession.h"

#include <memory>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"

namespace stonewall::app {

PrefsSession::PrefsSession(const std::filesystem::path& file) {
  engine::PlayerPrefs::UseStore(std::make_shared<engine::PreferencesStore>(file));
}

PrefsSession::~PrefsSession() { engine::PlayerPrefs::UseStore(nullptr); }

}  // namespace stonewall::app
