#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PreferencesError.h"

namespace engine {

// The game's key-value preferences, kept in one SQLite file. Every write is
// committed before the call returns, so a crash loses nothing already set.
// Failures throw PreferencesError; the store stays usable after a failed write.
class PreferencesStore {
 public:
  // Longest key or text accepted; longer ones make the write throw. A record
  // this big is a bug upstream, and the cap keeps the file from ballooning.
  static constexpr std::size_t kMaxTextBytes = 8u << 20;

  // Opens or creates the file, creating missing parent directories.
  explicit PreferencesStore(std::filesystem::path file);
  ~PreferencesStore();

  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;
  // A moved-from store may only be destroyed or assigned to.
  PreferencesStore(PreferencesStore&&) noexcept;
  PreferencesStore& operator=(PreferencesStore&&) noexcept;

  std::optional<std::string> Get(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool HasKey(const std::string& key) const;

  void Set(const std::string& key, const std::string& text);
  // One transaction: either every pair lands or none does.
  void SetAll(const std::vector<std::pair<std::string, std::string>>& entries);

  void Delete(const std::string& key);
  // Removes every key; set-aside text is kept.
  void DeleteAll();

  // Every key and its text, sorted by key (bytewise).
  std::vector<std::pair<std::string, std::string>> All() const;

  // Keeps text that could not be read so that nothing is lost. Held apart
  // from the keys (with the time it was set aside) and never returned by
  // Get, HasKey or All. The same key may be set aside more than once.
  void SetAside(const std::string& key, const std::string& text);
  // Everything set aside, oldest first.
  std::vector<std::pair<std::string, std::string>> SetAsideEntries() const;

  const std::filesystem::path& File() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
