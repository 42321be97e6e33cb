#include "platform/core/RecyclingHeap.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(RecyclingHeapTest, ReservedBlocksServeTheNextAllocationsOfTheirSizes) {
  RecyclingHeap heap;
  heap.ReserveBlocks({40, 40, 300}, 3);  // the two 40s share a class: six of them, three of 300
  const std::size_t reserved = heap.systemAllocations();
  EXPECT_EQ(reserved, 9u);
  std::vector<void*> blocks;
  for (int i = 0; i < 6; ++i) blocks.push_back(heap.Allocate(40));
  for (int i = 0; i < 3; ++i) blocks.push_back(heap.Allocate(300));
  EXPECT_EQ(heap.systemAllocations(), reserved);
  blocks.push_back(heap.Allocate(40));
  EXPECT_EQ(heap.systemAllocations(), reserved + 1) << "one more than reserved comes from the system";
  for (void* block : blocks) heap.Free(block);
  // Freed blocks wait again: reserving what already waits takes nothing new.
  heap.ReserveBlocks({40}, 7);
  EXPECT_EQ(heap.systemAllocations(), reserved + 1);
}

TEST(RecyclingHeapTest, ReserveFillsTheTiniestClassesEvenUnused) {
  RecyclingHeap heap;
  heap.Reserve(1);
  const std::size_t reserved = heap.systemAllocations();
  EXPECT_GT(reserved, 0u);
  void* empty = heap.Allocate(0);  // an empty array's block
  EXPECT_EQ(heap.systemAllocations(), reserved);
  heap.Free(empty);
}

}  // namespace
}  // namespace engine
