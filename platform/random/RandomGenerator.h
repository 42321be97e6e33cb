#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A seeded xoshiro128** generator. The same seed gives the same sequence on
// every machine and standard library: only integer steps and exactly
// rounded float operations are used, no std distributions.
class RandomGenerator {
 public:
  explicit RandomGenerator(int seed);

  // Uniform in [minInclusive, maxExclusive); minInclusive when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // Uniform between the two, both ends included (either order).
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in the unit ball (length <= 1).
  glm::vec3 InsideUnitSphere();
  // Uniform in the unit disc (length <= 1).
  glm::vec2 InsideUnitCircle();

 private:
  std::uint32_t Next();

  std::uint32_t s_[4];
};

}  // namespace engine
