#pragma once
#include "app/Options.h"

namespace stonewall::app {

// Runs the game on the desktop: starts a session and runs its frames at the
// pace the options ask for; returns the exit code.
int RunGame(const Options& options);

}  // namespace stonewall::app
