#pragma once
#include <cstdint>
#include <limits>

namespace stonewall {

// Adds to a stored counter, stopping at the ends of its 32-bit range instead
// of wrapping: a record that reached the limit stays playable.
constexpr std::int32_t SaturatingAdd(std::int32_t counter, std::int32_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(counter) + amount;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace stonewall
