/*
 * Carries out one prefs action on prefs.sqlite3 in the data directory, the same file GameSession
 * opens. The arguments are unescaped first, so a malformed one returns 2 before the store is
 * touched. A store error or an unknown key for get returns 1.
 */
#include "app/PrefsCommand.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/PrefsText.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/PreferencesStore.h"

namespace stonewall::app {
namespace {

// The arguments of get and set in their plain form; a message on stderr and
// nothing when one is malformed or the key is empty.
std::optional<std::vector<std::string>> ReadArguments(const Options& options) {
  std::vector<std::string> plain;
  for (const std::string& argument : options.prefsArguments) {
    auto text = UnescapePrefsText(argument);
    if (!text) {
      std::cerr << "stonewall: prefs " << options.prefsAction << ": \"" << argument
                << "\" has a backslash that is not \\\\, \\t, \\n or \\r\n";
      return std::nullopt;
    }
    plain.push_back(std::move(*text));
  }
  // Only the first argument is a key. An empty second one passes, so set can store an empty text.
  if (!plain.empty() && plain[0].empty()) {
    std::cerr << "stonewall: prefs " << options.prefsAction << ": the key must not be empty\n";
    return std::nullopt;
  }
  return plain;
}

}  // namespace

// The arguments are indexed directly: get needs a key in prefsArguments, and set a key and a
// value.
int RunPrefsCommand(const Options& options) {
  const auto args = ReadArguments(options);
  if (!args) return 2;
  try {
    engine::PreferencesStore store(std::filesystem::path(options.dataDir) / "prefs.sqlite3");
    if (options.prefsAction == "dump") {
      for (const auto& [key, text] : store.All()) {
        // With both parts escaped, the one raw tab is the separator and the one raw newline ends
        // the entry, whatever the texts contain.
        std::cout << EscapePrefsText(key) << '\t' << EscapePrefsText(text) << '\n';
      }
    } else if (options.prefsAction == "get") {
      const auto text = store.Get((*args)[0]);
      if (!text) {
        // Shows the key as it was typed, not its unescaped form.
        std::cerr << "stonewall: no saved key \"" << options.prefsArguments[0] << "\"\n";
        return 1;
      }
      std::cout << *text << '\n';
    } else if (options.prefsAction == "set") {
      store.Set((*args)[0], (*args)[1]);
    } else if (options.prefsAction == "reset") {
      store.DeleteAll();
    }
    return 0;
  } catch (const engine::PreferencesError& error) {
    std::cerr << "stonewall: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace stonewall::app
