/*
 * Checks the beeps a PipTimer makes when its VisualTimer starts. The fixture puts a recording
 * device under the real audio system, builds the widget, and the tests then start countdowns and
 * advance frames. Each sound reaching the device is noted with its engine time and clip, and
 * BeepsSince turns those notes into catalogue types with times relative to the start. The beep
 * schedule proves to be fixed: neither the countdown's length nor stopping it changes what is
 * heard.
 */
#include "game/match/PipTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../framework/FrameworkTestKit.h"
#include "CountdownFixture.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/data/AudioDataProvider.h"
#include "game/flow/Services.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioDevice.h"

namespace stonewall::timertest {
namespace {

// The headless device, noting each sound it is asked to play and when.
class RecordingAudioDevice : public engine::HeadlessAudioDevice {
 public:
  struct Played {
    double time;
    const engine::AudioClip* clip;
  };
  void Play(Channel channel, std::shared_ptr<const engine::AudioClip> clip, float volume, bool mute) override {
    // Noted before the base call, because the move there leaves `clip` empty. The raw pointer
    // serves only as an identity to compare with the catalogue's clips.
    played.push_back({engine::Time::timeAsDouble, clip.get()});
    HeadlessAudioDevice::Play(channel, std::move(clip), volume, mute);
  }
  std::vector<Played> played;
};

// A countdown widget with a pip timer bound to it, the framework's real sound
// manager on a recording headless device, and the game's sound catalogue.
class PipTimerTest : public CountdownFixture {
 protected:
  // The device is set before the framework initialises, and the catalogue is registered before the
  // widget is built, so both are in place when a component first asks for them.
  PipTimerTest() {
    korva::KorvaFW::Reset();
    engine::AudioSystem::Current().SetDevice(device);
    framework.instance->Initialize();
    provider = std::make_unique<AudioDataProvider>();
    Services::Container().RegisterSingle<AudioDataProvider>(provider.get());
    Create([](nlohmann::json& document) {
      document["components"].push_back({{"type", "PipTimer"}, {"fields", {{"_visualTimer", "."}}}});
    });
  }
  // The container was given a raw pointer to `provider`, so it is cleared here, before the member
  // is destroyed.
  ~PipTimerTest() override {
    Services::Container().Clear();
    korva::KorvaFW::Reset();
  }

  const engine::AudioClip* ClipOf(AudioDataType type) const { return provider->GetAudioData(type).audioClip.get(); }

  // The sounds played since `start`, with their times from it.
  struct Beep {
    double at;
    AudioDataType type;
  };
  std::vector<Beep> BeepsSince(double start) const {
    std::vector<Beep> beeps;
    for (const auto& played : device->played) {
      // Hit stands for any clip that is neither beep; the expectation below then fails the test.
      AudioDataType type = played.clip == ClipOf(AudioDataType::Pip)       ? AudioDataType::Pip
                           : played.clip == ClipOf(AudioDataType::PipLong) ? AudioDataType::PipLong
                                                                           : AudioDataType::Hit;
      EXPECT_NE(type, AudioDataType::Hit) << "a sound that is no beep";
      beeps.push_back({played.time - start, type});
    }
    return beeps;
  }

  std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
  korva::fwtest::FrameworkObject framework;
  std::unique_ptr<AudioDataProvider> provider;
};

TEST_F(PipTimerTest, ThreeShortBeepsASecondApartThenALongOneWhateverTheTimerDoes) {
  struct Case {
    float time;
    float stopAfter;  // seconds; 0 for never
  };
  // Only a 3-second countdown matches the schedule; longer or stopped ones beep the same.
  const Case cases[] = {{3.0f, 0.0f}, {5.0f, 0.0f}, {3.0f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.time << " s, stopped after " << c.stopAfter << " s");
    device->played.clear();
    const double start = engine::Time::timeAsDouble;
    timer->StartTimer(c.time);
    ASSERT_EQ(device->played.size(), 1u) << "the first beep sounds inside the start call";
    if (c.stopAfter > 0.0f) {
      // Adding 0.5 rounds to the nearest whole frame: 0.5 s gives 30.5, cut to 30 frames.
      Frames(static_cast<int>(c.stopAfter * 60.0f + 0.5f));
      timer->StopTimer();
    }
    // Seven seconds outlast both the last beep at 3 s and the 5-second countdown, so an extra beep
    // at the end of either would be counted.
    Frames(7 * 60);

    const std::vector<Beep> beeps = BeepsSince(start);
    ASSERT_EQ(beeps.size(), 4u);
    const AudioDataType expected[] = {AudioDataType::Pip, AudioDataType::Pip, AudioDataType::Pip,
                                      AudioDataType::PipLong};
    for (std::size_t i = 0; i < beeps.size(); ++i) {
      EXPECT_EQ(beeps[i].type, expected[i]) << i;
      // Beep i is due i seconds after the start: 0, 1, 2 and 3.
      EXPECT_NEAR(beeps[i].at, static_cast<double>(i), 1e-4) << i;
    }
  }
}

TEST_F(PipTimerTest, TheBeepsPlayThroughTheFrameworksSoundManager) {
  timer->StartTimer(3.0f);
  korva::AudioManager& audio = *korva::KorvaFW::AudioManager();
  int playingPip = 0;
  for (korva::AudioController* controller : audio.AudioControllers()) {
    if (controller->IsPlaying() && controller->AudioSource()->clip.get() == ClipOf(AudioDataType::Pip)) ++playingPip;
  }
  EXPECT_EQ(playingPip, 1);
  // Reads the first controller, relying on the lone beep having been given to that one.
  EXPECT_FLOAT_EQ(audio.AudioControllers().front()->AudioSource()->volume(),
                  provider->GetAudioData(AudioDataType::Pip).volume);
}

}  // namespace
}  // namespace stonewall::timertest
