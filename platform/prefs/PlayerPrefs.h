#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PreferencesStore;

// The game's key-value preferences, over the store the app opens in the data
// directory. With no store opened (tests, tools) the values live in memory.
class PlayerPrefs {
 public:
  static void UseStore(std::shared_ptr<PreferencesStore> store);
  static PreferencesStore* Store();

  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool HasKey(const std::string& key);
  static void SetString(const std::string& key, const std::string& text);
  // All of them or none of them.
  static void SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Keeps text that could not be read, so that nothing is lost.
  static void SetAside(const std::string& key, const std::string& text);
};

}  // namespace engine
