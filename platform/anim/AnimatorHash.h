#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// The id of an animator parameter or state name: 32-bit FNV-1a of its bytes. Stable
// across runs and builds, so ids may be computed once and kept in constants.
constexpr int HashAnimatorName(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace engine
