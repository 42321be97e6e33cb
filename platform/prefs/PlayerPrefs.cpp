/*
 * Sends each preference call to the store when one is set and otherwise to containers in memory.
 * Both live in one static state shared by the whole process, which this code does not lock. The
 * choice is made anew on each call, so UseStore takes effect at once.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <map>

#include "platform/prefs/PreferencesStore.h"

namespace engine {
namespace {
struct PrefsState {
  std::shared_ptr<PreferencesStore> store;
  std::map<std::string, std::string> memory;
  std::vector<std::pair<std::string, std::string>> memorySetAside;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
PrefsState& State() {
  static PrefsState state;
  return state;
}
}  // namespace

// Values held in memory are dropped, not copied into the new store. Passing null goes back to
// memory, starting empty.
void PlayerPrefs::UseStore(std::shared_ptr<PreferencesStore> store) {
  State().store = std::move(store);
  State().memory.clear();
  State().memorySetAside.clear();
}

PreferencesStore* PlayerPrefs::Store() { return State().store.get(); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  if (auto* store = Store()) return store->GetString(key, fallback);
  auto it = State().memory.find(key);
  return it == State().memory.end() ? fallback : it->second;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  if (auto* store = Store()) return store->HasKey(key);
  return State().memory.count(key) > 0;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& text) {
  // Returning here keeps the memory map untouched while a store is in use.
  if (auto* store = Store()) return store->Set(key, text);
  State().memory[key] = text;
}

void PlayerPrefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
  if (auto* store = Store()) return store->SetAll(entries);
  for (const auto& [key, text] : entries) State().memory[key] = text;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (auto* store = Store()) return store->Delete(key);
  State().memory.erase(key);
}

void PlayerPrefs::DeleteAll() {
  if (auto* store = Store()) return store->DeleteAll();
  State().memory.clear();
}

void PlayerPrefs::SetAside(const std::string& key, const std::string& text) {
  if (auto* store = Store()) return store->SetAside(key, text);
  // A list rather than a map, so setting aside the same key twice keeps both texts.
  State().memorySetAside.emplace_back(key, text);
}

}  // namespace engine
