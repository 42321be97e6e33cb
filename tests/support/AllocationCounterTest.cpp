#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "support/AllocationCounter.h"

namespace stonewall::testing {
namespace {

TEST(AllocationCounterTest, CountsOperatorNewAndTheCLibrarysMalloc) {
  // Through a pointer, so the compiler cannot drop the pair of calls.
  void* (*volatile allocate)(std::size_t) = std::malloc;
  const std::uint64_t before = AllocationCounter::Count();
  void* block = allocate(48);
  std::free(block);
  EXPECT_EQ(AllocationCounter::Count(), before + 1);
  auto numbers = std::make_unique<std::vector<int>>(static_cast<std::size_t>(before % 7 + 100));
  EXPECT_EQ(AllocationCounter::Count(), before + 3) << "the vector and its buffer";
  numbers.reset();
  EXPECT_EQ(AllocationCounter::Count(), before + 3) << "freeing is not allocating";
}

}  // namespace
}  // namespace stonewall::testing
