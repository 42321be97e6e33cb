/*
 * Checks the allocation counters and the stack recorder by allocating a known amount and comparing
 * the readings around it. Counter checks use differences, as the process has allocated before a
 * test begins. The total must match exactly where the test works on one thread, but is only a
 * lower bound once a second thread runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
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
  // The size is 100 to 106, never zero, so the buffer is a real second allocation; with the malloc
  // above that makes three.
  auto numbers = std::make_unique<std::vector<int>>(static_cast<std::size_t>(before % 7 + 100));
  EXPECT_EQ(AllocationCounter::Count(), before + 3) << "the vector and its buffer";
  numbers.reset();
  EXPECT_EQ(AllocationCounter::Count(), before + 3) << "freeing is not allocating";
}

TEST(AllocationCounterTest, ThreadCountLeavesOutOtherThreads) {
  std::atomic<int> stage{0};
  std::thread worker([&stage] {
    while (stage.load() != 1) std::this_thread::yield();
    // Through a pointer, so the compiler cannot drop the calls.
    void* (*volatile allocate)(std::size_t) = std::malloc;
    for (int i = 0; i < 10; ++i) std::free(allocate(16));
    stage.store(2);
  });
  // Read after the thread is created, as starting it may allocate here, and before stage 1
  // releases the worker's ten mallocs.
  const std::uint64_t mine = AllocationCounter::ThreadCount();
  const std::uint64_t all = AllocationCounter::Count();
  stage.store(1);
  while (stage.load() != 2) std::this_thread::yield();
  EXPECT_EQ(AllocationCounter::ThreadCount(), mine);
  EXPECT_GE(AllocationCounter::Count(), all + 10);
  worker.join();
}

// Where a test says what allocated.
[[gnu::noinline]] std::vector<int>* MakeNumbersForTheRecorder() { return new std::vector<int>(64); }

TEST(AllocationCounterTest, StacksRecordWhatAllocatedWhileRecording) {
  AllocationStacks stacks;
  delete MakeNumbersForTheRecorder();
  stacks.Start();
  std::vector<int>* numbers = MakeNumbersForTheRecorder();
  stacks.Stop();
  delete MakeNumbersForTheRecorder();
  EXPECT_EQ(stacks.Seen(), 2u) << "the vector and its buffer, and nothing once stopped";
  const std::string described = stacks.Describe();
  // The name can be found because noinline gives the function its own frame in the stacks.
  EXPECT_NE(described.find("MakeNumbersForTheRecorder"), std::string::npos) << described;
  delete numbers;
}

}  // namespace
}  // namespace stonewall::testing
