#pragma once
#include <filesystem>

namespace stonewall::app {

// Keeps the preferences store open for the run and closes it after the game.
// A damaged file is moved aside and the run starts fresh (with a warning).
class PrefsSession {
 public:
  explicit PrefsSession(const std::filesystem::path& file);
  ~PrefsSession();
  PrefsSession(const PrefsSession&) = delete;
  PrefsSession& operator=(const PrefsSession&) = delete;
};

}  // namespace stonewall::app
