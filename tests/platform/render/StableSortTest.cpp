/*
 * Checks StableSortKeepingRoom against std::stable_sort on lists with many equal keys, then checks
 * that a later sort of no greater length allocates nothing.
 */
#include "platform/render/StableSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "support/AllocationCounter.h"

namespace engine {
namespace {

using Item = std::pair<int, int>;  // key, place in the input

// Looks at the key alone, so items with equal keys are ties and only their second numbers show
// whether their order was kept.
bool KeyLess(const Item& a, const Item& b) { return a.first < b.first; }

TEST(StableSortTest, SortsLikeTheStandardStableSortAndKeepsItsRoom) {
  std::mt19937 random(5);
  // Around the insertion runs' length, and lists of many merges.
  for (const int count : {0, 1, 2, 15, 16, 17, 33, 100, 1000}) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) items.emplace_back(static_cast<int>(random() % 7), i);  // many ties
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(), KeyLess);
    StableSortKeepingRoom(items.begin(), items.end(), KeyLess);
    EXPECT_EQ(items, expected) << count << " items";
  }
  std::vector<Item> again(1000);
  // Keys run from 1000 down to 1, so the whole list has to be turned round. It is filled before
  // the count is taken, which keeps its own allocation out of the comparison.
  for (int i = 0; i < 1000; ++i) again[static_cast<std::size_t>(i)] = {1000 - i, i};
  const std::uint64_t before = stonewall::testing::AllocationCounter::ThreadCount();
  StableSortKeepingRoom(again.begin(), again.end(), KeyLess);
  EXPECT_EQ(stonewall::testing::AllocationCounter::ThreadCount(), before) << "no larger than a list sorted before";
  EXPECT_TRUE(std::is_sorted(again.begin(), again.end(), KeyLess));
}

}  // namespace
}  // namespace engine
