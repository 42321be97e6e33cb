#pragma once

namespace engine {

// Smooth gradient noise in [-1, 1] at a point; 0 on the integer lattice, and
// periodic with period 256 along each axis. `seed` picks one of several
// unrelated noise fields (only its low 8 bits count).
float PerlinNoise(float x, float y, float z, int seed = 0);

}  // namespace engine
