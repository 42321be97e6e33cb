#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "TweenFixture.h"
#include "platform/tween/Callable.h"
#include "support/AllocationCounter.h"

namespace engine::tweentest {
namespace {

using stonewall::testing::AllocationCounter;

TEST(CallableTest, EmptyFromNothingHoldsAndMovesWhatItIsGiven) {
  EXPECT_FALSE(Callable<void()>());
  EXPECT_FALSE(Callable<void()>(nullptr));
  EXPECT_FALSE(Callable<void()>(std::function<void()>()));

  int calls = 0;
  int* counter = &calls;
  const std::uint64_t before = AllocationCounter::ThreadCount();
  Callable<int(int)> small([counter](int x) { return x + ++*counter; });
  EXPECT_EQ(AllocationCounter::ThreadCount(), before) << "a lambda of one pointer is held in place";
  EXPECT_EQ(small(10), 11);
  Callable<int(int)> moved(std::move(small));
  EXPECT_FALSE(small);
  EXPECT_EQ(moved(10), 12);

  // Too big to hold in place: kept in a block of its own, released with it.
  auto alive = std::make_shared<int>(0);
  std::array<char, 2 * Callable<void()>::kInPlace> padding{};
  padding[0] = 'x';
  {
    Callable<char()> big([alive, padding] { return padding[0]; });
    EXPECT_EQ(alive.use_count(), 2);
    Callable<char()> taken;
    taken = std::move(big);
    EXPECT_EQ(taken(), 'x');
    EXPECT_EQ(alive.use_count(), 2);
  }
  EXPECT_EQ(alive.use_count(), 1);
}

class TweenAllocationTest : public TweenFixture {};

// Made, run and ended again and again, as effects are in a match: once the
// first round is over, a round of the same tweens takes nothing from the heap.
TEST_F(TweenAllocationTest, TweensMadeAgainAndAgainAllocateNothingOnceWarm) {
  GameObject& box = Object("Box");
  const std::array<int, 8> payload{1, 1, 1, 1, 1, 1, 1, 1};  // a capture too big for a std::function's own room
  int done = 0;
  auto round = [&] {
    Tweens::ToScale(box.transform(), 2.0f, 0.2f).OnComplete([payload, &done] { done += payload[0]; });
    Sequence& sequence = Tweens::CreateSequence(&box);
    sequence.Append(Tweens::Value(0.0f, 1.0f, 0.1f, [&done](float) { done += 0; }, &box));
    sequence.AppendCallback([payload, &done] { done += payload[7]; });
    Tweens::DelayedCall(0.1f, [&done] { ++done; });
    Frames(4);
  };
  round();
  round();
  const std::uint64_t before = AllocationCounter::ThreadCount();
  round();
  EXPECT_EQ(AllocationCounter::ThreadCount(), before);
  EXPECT_EQ(done, 9);
}

}  // namespace
}  // namespace engine::tweentest
