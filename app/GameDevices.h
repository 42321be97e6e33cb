#pragma once
#include <optional>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace stonewall::app {

// Opens what a windowed run plays through: the window with its renderer, the
// input devices, the sound device, the debug overlay (--debug) and the
// screenshot request. A headless run opens none of them. Returns an exit code
// when the run cannot go on.
std::optional<int> OpenDevices(engine::Engine& engine, const Options& options);

}  // namespace stonewall::app
