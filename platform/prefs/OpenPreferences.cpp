/*
 * Opens the preferences store and, if the file proves damaged, renames it and opens a new one
 * under the old name. The kind of PreferencesError decides: only one marked damaged leads to the
 * rename, and others go on to the caller. A failed rename throws as well, so no fresh store is
 * opened over a damaged file.
 */
#include "platform/prefs/OpenPreferences.h"

#include <ctime>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/PreferencesStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A name beside `file` that nothing has yet.
fs::path AsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  fs::path candidate = base;
  // Two files set aside within the same second share a stamp, so the second gets "-2", the next
  // "-3".
  for (int n = 2; fs::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

void MoveAside(const fs::path& file, const fs::path& aside) {
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) {
    throw PreferencesError("preferences file '" + file.string() + "' is damaged and cannot be moved aside to '" +
                           aside.string() + "': " + error.message());
  }
  // A journal left by an interrupted write belongs to the damaged file, not to the fresh one.
  const fs::path journal = file.string() + "-journal";
  if (fs::exists(journal)) fs::rename(journal, aside.string() + "-journal", error);
}

}  // namespace

std::shared_ptr<PreferencesStore> OpenPreferencesMovingDamagedAside(const fs::path& file) {
  try {
    return std::make_shared<PreferencesStore>(file);
  } catch (const PreferencesError& fault) {
    // A file that is merely locked or unreachable may hold good data and must stay where it is.
    if (!fault.damaged()) throw;
    const fs::path aside = AsideName(file);
    // The store that failed has closed its connection by now, as its constructor threw.
    MoveAside(file, aside);
    Log::Warning(std::string("saved data: ") + fault.what() + "; it is kept as '" + aside.string() +
                 "' and the game starts with fresh progress");
  }
  // Reached only after the move; an error from this second attempt goes to the caller.
  return std::make_shared<PreferencesStore>(file);
}

}  // namespace engine
