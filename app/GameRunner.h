#pragma once
#include "app/Options.h"

namespace stonewall::app {

// Starts the engine on the content and the data directory, loads the boot
// scene (which starts the game) and runs frames; returns the exit code.
int RunGame(const Options& options);

}  // namespace stonewall::app
