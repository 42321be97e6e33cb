#include <gtest/gtest.h>

#include "platform/render/FrameTimes.h"

namespace engine {
namespace {

using std::chrono::milliseconds;

TEST(FrameTimesTest, FramesRunFromPresentToPresentWithoutTheIdleTime) {
  FrameTimes times;
  FrameTimes::Clock::time_point t{};
  times.MarkPresent(t);  // the first present only starts the count
  // Frames of 4, 6 and 9 ms of work, each followed by a pacing sleep.
  for (int work : {4, 6, 9}) {
    const milliseconds sleep(16 - work);
    t += milliseconds(work) + sleep;
    times.ExcludeIdle(sleep);
    times.MarkPresent(t);
  }
  ASSERT_EQ(times.frameMs().size(), 3u);
  EXPECT_DOUBLE_EQ(times.frameMs()[0], 4.0);
  EXPECT_DOUBLE_EQ(times.frameMs()[1], 6.0);
  EXPECT_DOUBLE_EQ(times.frameMs()[2], 9.0);
  EXPECT_EQ(times.Summary().frames, 3);
}

TEST(FrameTimesTest, PercentilesAreNearestRankOfTheFrames) {
  FrameTimes times;
  FrameTimes::Clock::time_point t{};
  times.MarkPresent(t);
  // 100 frames of 1..100 ms, in a shuffled order.
  for (int i = 0; i < 100; ++i) {
    t += milliseconds(1 + (i * 37) % 100);
    times.MarkPresent(t);
  }
  const FrameTimeSummary summary = times.Summary();
  EXPECT_EQ(summary.frames, 100);
  EXPECT_DOUBLE_EQ(summary.medianMs, 50.0);
  EXPECT_DOUBLE_EQ(summary.p90Ms, 90.0);
  EXPECT_DOUBLE_EQ(summary.p99Ms, 99.0);
  EXPECT_GE(summary.cpuMs, 0.0);
}

TEST(FrameTimesTest, NoFrameBeforeTheSecondPresent) {
  FrameTimes times;
  EXPECT_EQ(times.Summary().frames, 0);
  times.MarkPresent(FrameTimes::Clock::time_point{});
  EXPECT_EQ(times.Summary().frames, 0);
  EXPECT_DOUBLE_EQ(times.Summary().p99Ms, 0.0);
}

}  // namespace
}  // namespace engine
