#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/SimpleAudioData.h"
#include "game/data/AudioDataProvider.h"
#include "game/flow/ResourceProvider.h"
#include "game/flow/Services.h"
#include "game/support/GameHarness.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace stonewall::testing {

// The headless device, noting every clip it is asked to play.
class ClipRecorder : public engine::HeadlessAudioDevice {
 public:
  void Play(Channel channel, std::shared_ptr<const engine::AudioClip> clip, float volume, bool mute) override {
    played.push_back(clip.get());
    HeadlessAudioDevice::Play(channel, std::move(clip), volume, mute);
  }
  std::vector<const engine::AudioClip*> played;
};

// The real game booted to its first level's start screen, with its services, and
// frames of a fixed length to step the screens under test.
class MatchScreensFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.05f;

  void SetUp() override {
    engine::AudioSystem::Current().SetDevice(sounds);
    game.Start();
  }
  ~MatchScreensFixture() override { Services::Container().Clear(); }

  template <typename TService>
  TService& Service() {
    TService* service = Services::Container().Single<TService>();
    EXPECT_NE(service, nullptr);
    return *service;
  }
  template <typename TScreen>
  TScreen& Spawn(const std::string& path) {
    TScreen* screen = Service<ResourceProvider>().GetResourceInstance<TScreen>(path);
    EXPECT_NE(screen, nullptr) << "no screen component on the root of " << path;
    return *screen;
  }

  void Frame() { game.engine().Tick(kFrame); }
  // Runs whole frames for about `seconds` of game time.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
  }

  // The clips of the sound catalogue played since the test began, as their kinds.
  std::vector<AudioDataType> SoundsPlayed() {
    std::vector<AudioDataType> kinds;
    AudioDataProvider& catalogue = Service<AudioDataProvider>();
    for (const engine::AudioClip* clip : sounds->played) {
      for (int kind = 0; kind <= static_cast<int>(AudioDataType::BuildingDamage); ++kind) {
        if (catalogue.GetAudioData(static_cast<AudioDataType>(kind)).audioClip.get() == clip) {
          kinds.push_back(static_cast<AudioDataType>(kind));
        }
      }
    }
    return kinds;
  }

  static float Scale(const engine::GameObject& object) { return object.transform().localScale().x; }

  std::shared_ptr<ClipRecorder> sounds = std::make_shared<ClipRecorder>();
  GameHarness game;
};

}  // namespace stonewall::testing
