#pragma once
#include "app/Options.h"

namespace stonewall::app {

// `stonewall prefs dump|get KEY|set KEY VALUE|reset`; returns the exit code.
// dump writes keys and texts in their one-line form (PrefsText.h), which get
// and set read back; get prints the text as it is stored. An empty key or a
// malformed escape is refused with status 2.
int RunPrefsCommand(const Options& options);

}  // namespace stonewall::app
