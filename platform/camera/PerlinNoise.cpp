#include "platform/camera/PerlinNoise.h"

#include <stb/stb_perlin.h>

#include <algorithm>

namespace engine {

float PerlinNoise(float x, float y, float z, int seed) {
  // stb's gradients can overshoot the unit range by a hair; callers rely on the bound.
  return std::clamp(stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed), -1.0f, 1.0f);
}

}  // namespace engine
