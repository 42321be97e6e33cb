#include "app/PrefsCommand.h"

#include <filesystem>
#include <iostream>

#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/PreferencesStore.h"

namespace stonewall::app {

int RunPrefsCommand(const Options& options) {
  try {
    engine::PreferencesStore store(std::filesystem::path(options.dataDir) / "prefs.sqlite3");
    const auto& args = options.prefsArguments;
    if (options.prefsAction == "dump") {
      for (const auto& [key, text] : store.All()) std::cout << key << '\t' << text << '\n';
    } else if (options.prefsAction == "get") {
      const auto text = store.Get(args[0]);
      if (!text) {
        std::cerr << "stonewall: no saved key \"" << args[0] << "\"\n";
        return 1;
      }
      std::cout << *text << '\n';
    } else if (options.prefsAction == "set") {
      store.Set(args[0], args[1]);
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
