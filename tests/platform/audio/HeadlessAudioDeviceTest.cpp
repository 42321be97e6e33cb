#include "platform/audio/HeadlessAudioDevice.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

TEST(HeadlessAudioDeviceTest, ItsClockStandsStillWhilePaused) {
  Engine engine;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(0.1f);
  };
  HeadlessAudioDevice device;
  const AudioDevice::Channel early = device.OpenChannel();
  const AudioDevice::Channel late = device.OpenChannel();
  device.Play(early, audiotest::Tone(440.0f, 0.5f), 1.0f, false);
  run(2);  // 0.2 s of 0.5 heard
  device.SetPaused(true);
  device.SetPaused(true);  // twice is once
  device.Play(late, audiotest::Tone(440.0f, 0.4f), 1.0f, false);  // waits for the resume
  run(10);
  EXPECT_TRUE(device.IsPlaying(early));
  EXPECT_TRUE(device.IsPlaying(late));

  device.SetPaused(false);
  run(2);
  EXPECT_TRUE(device.IsPlaying(early));  // 0.4 s
  EXPECT_TRUE(device.IsPlaying(late));   // 0.2 s
  run(1);
  EXPECT_FALSE(device.IsPlaying(early));  // 0.5 s: over
  EXPECT_TRUE(device.IsPlaying(late));    // 0.3 s
  device.SetPaused(false);  // not paused: nothing changes
  run(1);
  EXPECT_FALSE(device.IsPlaying(late));  // 0.4 s: over

  // A second pause counts only its own time.
  device.Play(early, audiotest::Tone(440.0f, 0.3f), 1.0f, false);
  device.SetPaused(true);
  run(5);
  device.SetPaused(false);
  run(2);
  EXPECT_TRUE(device.IsPlaying(early));
  run(1);
  EXPECT_FALSE(device.IsPlaying(early));
}

}  // namespace
}  // namespace engine
