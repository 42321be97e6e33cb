#pragma once
#include <cstdint>

namespace stonewall::testing {

// Counts heap allocations made by any code in this process: operator new and the
// C libraries' malloc alike. Under AddressSanitizer it listens through the
// sanitizer's allocation hooks; otherwise the malloc family of this binary counts
// before handing over to the C library.
class AllocationCounter {
 public:
  // Allocations (malloc, calloc, realloc, aligned forms, operator new) so far.
  static std::uint64_t Count();
};

}  // namespace stonewall::testing
