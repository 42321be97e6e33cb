/*
 * Checks that hiding the window suspends the engine, its clock and its audio, and that showing or
 * destroying the window lets the engine run again. Show only queues the window event; a later
 * frame delivers it, so tests run frames before looking at the state. Updates are counted from the
 * hook log, which Take empties, so each Take covers the frames since the one before.
 */
#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Time.h"
#include "platform/input/DeviceEvents.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

using coretest::CountOf;
using coretest::HookLog;

// The game's window (offscreen) with its sound following it: minimising holds
// the whole game, restoring lets it go on.
class SuspendTest : public coretest::CoreFixture {
 protected:
  void SetUp() override {
    rendertest::UseOffscreenVideoUnlessSet();
    // The last argument, 0, keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    renderer = &engine.Module<Renderer>();
    WindowSettings settings;
    settings.vsync = false;
    if (!renderer->CreateWindow(settings)) GTEST_SKIP() << "no window or GL context can be made here";
    engine.Module<AudioSystem>().UseSdlAudio(renderer->window());
    Record(Object("Clock"), "C");
    Frames(2);
  }
  // gtest calls this even after a skipped SetUp, and the last test has already stopped following
  // by then, so it can run with nothing being followed.
  void TearDown() override { engine.Module<AudioSystem>().StopFollowingWindow(); }

  void Show(bool shown) { ASSERT_TRUE(DeviceEvents::PushWindowShown(renderer->window()->id(), shown)); }

  Renderer* renderer = nullptr;
};

TEST_F(SuspendTest, MinimisedTheGameTimeStandsStillAndNothingUpdatesUntilRestored) {
  const float time = Time::time;
  const float unscaled = Time::unscaledTime;
  const int frame = Time::frameCount;
  Take();
  Show(false);
  Frames(5);  // the first delivers the event, at its input phase
  EXPECT_TRUE(engine.suspended());
  EXPECT_TRUE(engine.Module<AudioSystem>().paused());
  const HookLog whileMinimised = Take();
  EXPECT_LE(CountOf(whileMinimised, "C:Update"), 1) << "only the frame that got the event";
  const float heldTime = Time::time;
  EXPECT_LE(heldTime - time, kFrame + 1e-4f);
  Frames(30);
  EXPECT_FLOAT_EQ(Time::time, heldTime) << "game time stands still";
  EXPECT_FLOAT_EQ(Time::unscaledTime, unscaled + (heldTime - time)) << "and real-time waits with it";
  EXPECT_LE(Time::frameCount, frame + 1);
  EXPECT_EQ(CountOf(Take(), "C:Update"), 0);

  Show(true);
  Frames(3);
  EXPECT_FALSE(engine.suspended());
  EXPECT_FALSE(engine.Module<AudioSystem>().paused());
  // One of the three frames may go to delivering the event, which leaves two sure updates.
  EXPECT_GE(CountOf(Take(), "C:Update"), 2);
  EXPECT_GT(Time::time, heldTime);
}

TEST_F(SuspendTest, AWindowThatGoesAwayLeavesTheGameRunning) {
  Show(false);
  Frames(2);
  ASSERT_TRUE(engine.suspended());
  engine.Module<AudioSystem>().StopFollowingWindow();
  renderer->DestroyWindow();
  // Expected at once, before another frame has run.
  EXPECT_FALSE(engine.suspended());
  Take();
  Frames(2);
  EXPECT_EQ(CountOf(Take(), "C:Update"), 2);
}

}  // namespace
}  // namespace engine
