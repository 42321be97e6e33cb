#include "platform/random/RandomGenerator.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr std::uint32_t kValueSteps = (1u << 24) - 1;  // every step exact in a float

// SplitMix64 turns nearby seeds (level numbers, 1, 2, 3...) into unrelated
// states; its outputs never give the all-zero state xoshiro cannot leave.
std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint32_t RotateLeft(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

}  // namespace

RandomGenerator::RandomGenerator(int seed) {
  std::uint64_t state = static_cast<std::uint32_t>(seed);
  const std::uint64_t first = SplitMix64(state);
  const std::uint64_t second = SplitMix64(state);
  s_[0] = static_cast<std::uint32_t>(first);
  s_[1] = static_cast<std::uint32_t>(first >> 32);
  s_[2] = static_cast<std::uint32_t>(second);
  s_[3] = static_cast<std::uint32_t>(second >> 32);
}

// xoshiro128** (Blackman and Vigna).
std::uint32_t RandomGenerator::Next() {
  const std::uint32_t result = RotateLeft(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = RotateLeft(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                               static_cast<std::int64_t>(minInclusive));
  // Lemire's multiply-and-reject: unbiased for any span, one draw nearly always.
  std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Next()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(product >> 32));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  // Weighted sum rather than min + (max - min) * t: exact at both ends and no
  // overflow for ranges wider than the largest float.
  const float a = minInclusive * (1.0f - t);
  const float b = maxInclusive * t;
  const float value = a + b;
  return std::clamp(value, std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

float RandomGenerator::Value() {
  // The top 24 bits, divided rather than multiplied by a reciprocal so that 1
  // itself is reached and the result is exactly rounded everywhere.
  return static_cast<float>(Next() >> 8) / static_cast<float>(kValueSteps);
}

glm::vec3 RandomGenerator::InsideUnitSphere() {
  // Rejection from the cube: uniform, and free of libm calls whose last bits
  // differ between platforms.
  for (;;) {
    const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
  for (;;) {
    const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
