/*
 * Plays clips through an AudioSource on a headless device and checks how long they sound, what
 * stops them and which volume arrives. Time passes only through Run, which ticks the engine in
 * steps of 0.1 s, so no test waits for real time. The device is kept by the fixture as well as
 * given to the audio system, so tests can look at its channels directly.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/content/AudioClip.h"
#include "platform/core/Engine.h"

namespace engine {
namespace {

// Sets nothing but the length, which is all these tests need to tell when a sound is over.
std::shared_ptr<AudioClip> ClipOf(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->length = seconds;
  return clip;
}

// The engine is declared first, so it exists before the object and its source are created.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { AudioSystem::Current().SetDevice(device); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(0.1f);
  }

  Engine engine;
  std::shared_ptr<HeadlessAudioDevice> device = std::make_shared<HeadlessAudioDevice>();
  GameObject& object = GameObject::Create("Speaker");
  AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, ASoundPlaysForItsClipsLengthOfGameTime) {
  source.clip = ClipOf(0.5f);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Run(4);
  EXPECT_TRUE(source.isPlaying());  // 0.4 s in
  Run(1);
  EXPECT_FALSE(source.isPlaying());  // 0.5 s: over
  source.Play();                     // plays again from the start
  EXPECT_TRUE(source.isPlaying());
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

// Play is refused without a clip and while the source is disabled, and a refused call is not made
// up for later. Deactivating the object ends the sound for good: activating it again does not
// resume it.
TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileSwitchedOff) {
  source.Play();
  EXPECT_FALSE(source.isPlaying());

  source.clip = ClipOf(5.0f);
  source.SetEnabled(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  source.Play();
  object.SetActive(false);  // switching off stops the sound
  object.SetActive(true);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheSoundInProgress) {
  source.clip = ClipOf(5.0f);
  source.SetVolume(0.25f);
  source.Play();
  ASSERT_EQ(device->openChannels(), 1u);
  // The one open channel is taken to be number 0, which the count above backs up.
  const AudioDevice::Channel channel = 0;
  EXPECT_FLOAT_EQ(device->AudibleVolume(channel), 0.25f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(device->AudibleVolume(channel), 0.0f);
  EXPECT_TRUE(source.isPlaying());  // muted, still playing
  source.SetMute(false);
  // A volume above 1 is cut to 1, both in the source and on the channel.
  source.SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  EXPECT_FLOAT_EQ(device->AudibleVolume(channel), 1.0f);
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannelUntilItIsDestroyed) {
  AudioSource& other = GameObject::Create("Other").AddComponent<AudioSource>();
  source.clip = ClipOf(1.0f);
  other.clip = ClipOf(0.15f);
  source.Play();
  other.Play();
  EXPECT_EQ(device->openChannels(), 2u);
  // 0.2 s is past the other clip's 0.15 s but well within the 1 s of the first, so each source
  // ends on its own.
  Run(2);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FALSE(other.isPlaying());
  Destroy(&other.gameObject());
  Run(1);
  EXPECT_EQ(device->openChannels(), 1u);
}

}  // namespace
}  // namespace engine
