#pragma once
#include "app/Options.h"

namespace stonewall::app {

// `stonewall prefs dump|get KEY|set KEY VALUE|reset`; returns the exit code.
int RunPrefsCommand(const Options& options);

}  // namespace stonewall::app
