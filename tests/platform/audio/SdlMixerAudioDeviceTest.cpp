/*
 * Runs the SDL mixer device against SDL's dummy and disk drivers, so playback can be checked
 * without sound hardware. The dummy-driver tests share a fixture that picks the driver, opens a
 * device and then works its channels, directly or through an AudioSource, while sounds run out in
 * real time. The disk test plays a tone, closes the device so the output file is complete, and
 * measures loudness, length and pitch from the raw samples. A second device cannot open while one
 * is open, so a test must let go of its device before another is opened.
 */
#include "platform/audio/SdlMixerAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {
namespace {

using audiotest::ScopedEnv;
using audiotest::Tone;
using audiotest::WaitUntil;

// The dummy driver consumes sound in real time without a sound card.
class SdlMixerDummyTest : public ::testing::Test {
 protected:
  // Opening happens in SetUp because ASSERT_NE needs a function returning void, and a fatal
  // failure here keeps the test body from running with a null device.
  void SetUp() override {
    std::string error;
    device = SdlMixerAudioDevice::Open(&error);
    ASSERT_NE(device, nullptr) << error;
  }

  // Declared before the device so that the variable is set before SetUp opens it, and is restored
  // after the fixture's reference to the device is gone.
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
  std::shared_ptr<SdlMixerAudioDevice> device;
};

TEST_F(SdlMixerDummyTest, ASourcePlaysOnTheSoundCardUntilStoppedOrOver) {
  Engine engine;
  AudioSystem::Current().SetDevice(device);
  AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.clip = Tone(440.0f, 5.0f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // Five seconds is far longer than the time between Play and Stop, so the sound ends here because
  // it was stopped, not because it ran out.
  source.Stop();
  EXPECT_FALSE(source.isPlaying());

  // Short enough to run out by itself. WaitUntil polls every 5 ms and gives up after its default
  // 10 s, so a sound that never ends fails the test rather than hanging it.
  source.clip = Tone(440.0f, 0.05f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(WaitUntil([&] { return !source.isPlaying(); })) << "the sound never ended";
}

TEST_F(SdlMixerDummyTest, VolumeAndMuteSetTheMixersChannelVolume) {
  struct Case {
    float volume;
    bool mute;
    float audible;
  };
  // Volumes above 1 are held at 1 (2.0 is heard as 1.0), and mute wins over the volume (0.8 muted
  // is heard as 0).
  const Case cases[] = {{1.0f, false, 1.0f}, {0.5f, false, 0.5f}, {0.25f, false, 0.25f},
                        {0.0f, false, 0.0f}, {0.8f, true, 0.0f},  {2.0f, false, 1.0f}};
  const auto clip = Tone(440.0f, 5.0f);
  const AudioDevice::Channel channel = device->OpenChannel();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << (c.mute ? " muted" : ""));
    device->Play(channel, clip, c.volume, c.mute);
    EXPECT_TRUE(device->IsPlaying(channel)) << "a muted sound still plays";
    // SDL_mixer keeps channel volume as a whole number from 0 to 128, so the result may be one
    // step off.
    EXPECT_NEAR(device->AudibleVolume(channel), c.audible, 1.0f / 128);
    device->SetVolume(channel, 1.0f, false);  // reaches the sound in progress
    EXPECT_FLOAT_EQ(device->AudibleVolume(channel), 1.0f);
    // Going back from full volume shows that SetVolume applies the same limit and mute rule as
    // Play does.
    device->SetVolume(channel, c.volume, c.mute);
    EXPECT_NEAR(device->AudibleVolume(channel), c.audible, 1.0f / 128);
  }
}

TEST_F(SdlMixerDummyTest, PausedSoundsHoldAndStillCountAsPlaying) {
  const AudioDevice::Channel before = device->OpenChannel();
  const AudioDevice::Channel during = device->OpenChannel();
  // Long enough that a busy machine does not finish it between Play and SetPaused.
  const auto clipLength = std::chrono::milliseconds(2000);
  // Taken before Play, so the time measured below can only overstate how long the sound ran before
  // the pause.
  const auto started = std::chrono::steady_clock::now();
  device->Play(before, Tone(440.0f, 2.0f), 1.0f, false);
  device->SetPaused(true);
  // A pause within 1 s leaves at least 1 s of the 2 s tone unplayed, so a tone that is over later
  // cannot be blamed on a slow machine.
  if (std::chrono::steady_clock::now() - started > clipLength / 2) {
    GTEST_SKIP() << "the machine stalled between Play and SetPaused; the hold cannot be told apart";
  }
  device->Play(during, Tone(660.0f, 0.4f), 1.0f, false);  // started in the background: waits too
  // Past the sounds' length since they started: they would be over unless held.
  std::this_thread::sleep_until(started + clipLength + std::chrono::milliseconds(600));
  EXPECT_TRUE(device->IsPlaying(before));
  EXPECT_TRUE(device->IsPlaying(during));
  device->SetPaused(false);
  // At most 2 s and 0.4 s are left to play, well inside the 10 s limit.
  EXPECT_TRUE(WaitUntil([&] { return !device->IsPlaying(before) && !device->IsPlaying(during); }));
}

TEST_F(SdlMixerDummyTest, EverySourceGetsAChannelOfItsOwn) {
  const auto clip = Tone(440.0f, 5.0f);
  std::vector<AudioDevice::Channel> channels;
  for (int i = 0; i < 40; ++i) {  // more than the mixer starts with
    channels.push_back(device->OpenChannel());
    device->Play(channels.back(), clip, 1.0f, false);
  }
  // A set drops duplicates, so equal sizes mean no two sources share a channel.
  EXPECT_EQ(std::set<AudioDevice::Channel>(channels.begin(), channels.end()).size(), channels.size());
  for (AudioDevice::Channel channel : channels) EXPECT_TRUE(device->IsPlaying(channel)) << channel;

  // The volume is lowered before closing so that the check on the reopened channel would notice a
  // setting left over from its last user.
  device->SetVolume(channels[3], 0.5f, false);
  device->CloseChannel(channels[3]);
  EXPECT_FALSE(device->IsPlaying(channels[3]));
  EXPECT_TRUE(device->IsPlaying(channels[4]));
  device->Play(channels[3], clip, 1.0f, false);  // closed: nothing happens
  EXPECT_FALSE(device->IsPlaying(channels[3]));
  const AudioDevice::Channel reopened = device->OpenChannel();
  EXPECT_FALSE(device->IsPlaying(reopened));
  EXPECT_EQ(device->AudibleVolume(reopened), 1.0f) << "a channel handed out again starts afresh";
}

TEST_F(SdlMixerDummyTest, ClipsAreConvertedOnceAndForgottenWhenNothingHoldsThem) {
  const AudioDevice::Channel a = device->OpenChannel();
  const AudioDevice::Channel b = device->OpenChannel();
  // The two clips differ in rate and channel count, so they cannot share a converted form.
  auto first = Tone(440.0f, 5.0f, 0.5f, 22050, 1);
  auto second = Tone(440.0f, 5.0f, 0.5f, 48000, 2);
  device->Play(a, first, 1.0f, false);
  device->Play(b, first, 1.0f, false);
  EXPECT_EQ(device->cachedClips(), 1u);
  device->Play(b, second, 1.0f, false);
  EXPECT_EQ(device->cachedClips(), 2u);
  // Channel b has moved on to the second clip, so once a stops, no channel plays the first one and
  // the test's own pointer is the last one it holds.
  device->Stop(a);
  first.reset();  // nothing holds the first clip now
  // The count is read after another Play, so the dropped clip has to be gone by then, not at the
  // moment of the reset.
  device->Play(b, second, 1.0f, false);
  EXPECT_EQ(device->cachedClips(), 1u);
  EXPECT_TRUE(device->IsPlaying(b));
}

TEST_F(SdlMixerDummyTest, AClipWithNothingToHearDoesNotPlay) {
  const AudioDevice::Channel channel = device->OpenChannel();
  // Three ways to have nothing to hear: a length without samples, samples with a channel count of
  // zero, and a null clip.
  auto lengthOnly = std::make_shared<AudioClip>();
  lengthOnly->length = 2.0f;
  auto noChannels = Tone(440.0f, 1.0f);
  noChannels->channels = 0;
  for (const auto& clip : {lengthOnly, noChannels, std::shared_ptr<AudioClip>()}) {
    // A real tone goes first in each round, so there is something for the unplayable clip to cut
    // off.
    device->Play(channel, Tone(440.0f, 5.0f), 1.0f, false);
    device->Play(channel, clip, 1.0f, false);
    EXPECT_FALSE(device->IsPlaying(channel)) << "the sound before is cut off, and nothing follows";
  }
  EXPECT_EQ(device->cachedClips(), 1u);
}

TEST_F(SdlMixerDummyTest, OnlyOneDeviceIsOpenAtATime) {
  std::string error;
  EXPECT_EQ(SdlMixerAudioDevice::Open(&error), nullptr);
  EXPECT_NE(error.find("open already"), std::string::npos) << error;
  // The fixture's pointer is the one this test holds the device by, so resetting it closes the
  // device.
  device.reset();
  EXPECT_NE(SdlMixerAudioDevice::Open(), nullptr) << "closing lets the next one open";
}

// The disk driver writes what the mixer produced to a file: a clip played
// there must come out as that very tone, at the volume asked for.
TEST(SdlMixerDiskTest, PlayingAClipWritesItsToneToTheOutput) {
  struct Case {
    const char* name;
    float volume;
    bool mute;
  };
  const Case cases[] = {{"full", 1.0f, false}, {"half", 0.5f, false}, {"muted", 1.0f, true}};
  constexpr float kHertz = 440.0f;
  constexpr float kSeconds = 0.25f;
  constexpr float kAmplitude = 0.5f;
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "stonewall-disk-audio";
  std::filesystem::create_directories(dir);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir / (std::string(c.name) + ".raw");
    // Output left by an earlier run must not be taken for this one's.
    std::filesystem::remove(file);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    int rate = 0;
    int channels = 0;
    {
      // The device lives only in this block: it has to be closed before the file is read below.
      std::string error;
      auto device = SdlMixerAudioDevice::Open(&error);
      ASSERT_NE(device, nullptr) << error;
      // The rate comes from the opened device, since the length and pitch below are computed from
      // frames at that rate.
      rate = device->sampleRate();
      channels = device->outputChannels();
      ASSERT_EQ(channels, 2);
      const AudioDevice::Channel channel = device->OpenChannel();
      // Mono at half the device's rate: the device converts both.
      device->Play(channel, Tone(kHertz, kSeconds, kAmplitude, rate / 2, 1), c.volume, c.mute);
      ASSERT_TRUE(WaitUntil([&] { return !device->IsPlaying(channel); }));
      // A little silence after it, so the sound's tail is written before the device closes.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 0u);
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    // Samples are interleaved left and right, so two make a frame.
    const std::size_t frames = samples.size() / 2;

    int peak = 0;
    int channelMismatch = 0;
    // With no loud frame, first stays past last and the ASSERT_LT below fails instead of dividing
    // by a meaningless length.
    std::size_t first = frames, last = 0;
    for (std::size_t i = 0; i < frames; ++i) {
      const int left = samples[2 * i], right = samples[2 * i + 1];
      peak = std::max(peak, std::abs(left));
      channelMismatch = std::max(channelMismatch, std::abs(left - right));
      // The threshold skips the silence around the tone; it is under 4% of the half-volume peak of
      // about 8192, so little of the tone is lost.
      if (std::abs(left) > 300) {
        first = std::min(first, i);
        last = i;
      }
    }
    if (c.mute) {
      EXPECT_EQ(peak, 0) << "a muted sound is silent";
      continue;
    }
    // At full volume 0.5 * 32767 gives about 16384, with 6% or about 983 allowed either way.
    EXPECT_NEAR(peak, c.volume * kAmplitude * 32767.0f, 0.06f * c.volume * kAmplitude * 32767.0f);
    EXPECT_LE(channelMismatch, 2) << "a mono clip sounds the same on both sides";
    ASSERT_LT(first, last);
    const double heard = static_cast<double>(last - first) / rate;
    EXPECT_NEAR(heard, kSeconds, 0.01) << "the clip lasts as long at the device's rate";
    int rises = 0;
    // Counts the left channel's upward zero crossings, one per cycle. A 0.25 s tone at 440 Hz has
    // 110 cycles; the crossing before first is not counted, and 109 / 0.25 = 436 Hz is still
    // within the 13.2 Hz allowed.
    for (std::size_t i = first + 1; i <= last; ++i) rises += samples[2 * (i - 1)] < 0 && samples[2 * i] >= 0 ? 1 : 0;
    EXPECT_NEAR(rises / heard, kHertz, 0.03 * kHertz) << "the tone keeps its pitch";
  }
}

}  // namespace
}  // namespace engine
