#pragma once
#include <cstdlib>
#include <glm/glm.hpp>

namespace engine::rendertest {

// GL tests render without a display, through SDL's offscreen driver, unless
// the environment already names a driver.
inline void UseOffscreenVideoUnlessSet() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

// A colour as the 8-bit values a frame's pixels hold.
inline glm::ivec3 Rgb(const glm::vec3& colour) { return glm::ivec3(glm::round(glm::clamp(colour, 0.0f, 1.0f) * 255.0f)); }

}  // namespace engine::rendertest
