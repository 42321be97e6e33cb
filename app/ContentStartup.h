#pragma once
#include "app/Options.h"

namespace engine {
class Engine;
}

namespace stonewall::app {

// Points the engine's resource store at the content root, checks every file,
// reads the physics settings and the build list (the showroom's stage instead
// with --showroom). False, with the file and the fault on stderr, when the
// content is broken.
bool StartContent(engine::Engine& engine, const Options& options);

}  // namespace stonewall::app
