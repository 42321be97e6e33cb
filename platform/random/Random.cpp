/*
 * Forwards each draw to a single generator built on first use, so all callers consume one sequence
 * and an extra draw anywhere shifts the later results.
 */
#include "platform/random/Random.h"

#include <random>

namespace engine::Random {

RandomGenerator& Shared() {
  // Unseeded runs differ from one another, as players expect.
  static RandomGenerator shared(static_cast<int>(std::random_device{}()));
  return shared;
}

// Assigns into the existing generator, so references already taken from Shared() stay valid.
void InitState(int seed) { Shared() = RandomGenerator(seed); }

int Range(int minInclusive, int maxExclusive) {
  return Shared().Range(minInclusive, maxExclusive);
}

float Range(float minInclusive, float maxInclusive) {
  return Shared().Range(minInclusive, maxInclusive);
}

float Value() { return Shared().Value(); }

glm::vec3 InsideUnitSphere() { return Shared().InsideUnitSphere(); }

glm::vec2 InsideUnitCircle() { return Shared().InsideUnitCircle(); }

}  // namespace engine::Random
