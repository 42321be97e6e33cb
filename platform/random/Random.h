#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/random/RandomGenerator.h"

namespace engine {

// The one random source the game draws from. Seeded from the system until
// InitState is called; a run started with a given seed replays exactly.
namespace Random {

void InitState(int seed);

// Uniform in [minInclusive, maxExclusive); minInclusive when max <= min.
int Range(int minInclusive, int maxExclusive);
// Uniform between the two, both ends included.
float Range(float minInclusive, float maxInclusive);
// Uniform in [0, 1], both ends included.
float Value();
glm::vec3 InsideUnitSphere();
glm::vec2 InsideUnitCircle();

RandomGenerator& Shared();

}  // namespace Random
}  // namespace engine
