#pragma once
#include <cstdlib>

namespace engine::rendertest {

// GL tests render without a display, through SDL's offscreen driver, unless
// the environment already names a driver.
inline void UseOffscreenVideoUnlessSet() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

}  // namespace engine::rendertest
