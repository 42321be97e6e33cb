/*
 * Checks which device the audio system ends up with and what it hands on to it. It starts
 * headless, moves to SDL when a sound device opens, and otherwise warns and goes on silently. The
 * fixture collects warnings, so the tests can tell a quiet success from a reported failure.
 */
#include "platform/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/audio/SdlMixerAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

using audiotest::ScopedEnv;
using audiotest::Tone;

// The order of the members matters: the sink writes to the warnings, so they are built before it
// is set, and it is in place before the engine starts. The destructor's body runs before any
// member is destroyed, so the old sink is back by then.
class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest()
      : previousSink(Log::SetSink([this](Log::Level level, const std::string& line) {
          if (level == Log::Level::Warning) warnings.push_back(line);
        })) {}
  ~AudioSystemTest() override { Log::SetSink(previousSink); }

  std::vector<std::string> warnings;
  Log::Sink previousSink;
  Engine engine;
  AudioSystem& audio = AudioSystem::Current();
};

TEST_F(AudioSystemTest, IsHeadlessUntilADeviceIsChosen) {
  EXPECT_NE(dynamic_cast<HeadlessAudioDevice*>(audio.device().get()), nullptr);
}

TEST_F(AudioSystemTest, UsesTheSoundCardWhenOneOpens) {
  // SDL picks its audio driver by this variable. Its "dummy" driver opens without any hardware, so
  // the test also runs on machines with no sound card.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  EXPECT_TRUE(audio.UseSdlAudio());
  EXPECT_NE(dynamic_cast<SdlMixerAudioDevice*>(audio.device().get()), nullptr);
  EXPECT_TRUE(audio.UseSdlAudio()) << "asking again keeps the open device";
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioSystemTest, WithoutASoundCardWarnsOnceAndPlaysSilently) {
  // SDL has no driver of this name, so opening the device fails on any machine.
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  EXPECT_FALSE(audio.UseSdlAudio());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no sound device"), std::string::npos) << warnings[0];
  auto* headless = dynamic_cast<HeadlessAudioDevice*>(audio.device().get());
  ASSERT_NE(headless, nullptr);

  AudioSource& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  source.clip = Tone(440.0f, 0.3f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // Three ticks of 0.1 s cover the tone's 0.3 s.
  for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
  EXPECT_FALSE(source.isPlaying()) << "the silent device keeps game time";
}

// The pause belongs to the system, not to one device, so replacing the device must not lift it.
TEST_F(AudioSystemTest, PausingReachesTheDeviceInUseAndOneSetLater) {
  auto first = std::make_shared<HeadlessAudioDevice>();
  audio.SetDevice(first);
  audio.SetPaused(true);
  EXPECT_TRUE(audio.paused());
  EXPECT_TRUE(first->paused());
  auto second = std::make_shared<HeadlessAudioDevice>();
  audio.SetDevice(second);
  EXPECT_TRUE(second->paused()) << "a device set while paused starts paused";
  audio.SetPaused(false);
  EXPECT_FALSE(second->paused());
}

}  // namespace
}  // namespace engine
