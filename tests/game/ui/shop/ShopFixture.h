#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/characters/SkinResolver.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/SkinData.h"
#include "game/data/SkinDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/Services.h"
#include "game/flow/states/ShopScreenState.h"
#include "game/support/GameHarness.h"
#include "game/ui/shop/ShopApplyButton.h"
#include "game/ui/shop/ShopScreen.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/SkinCell.h"
#include "framework/audio/SimpleAudioData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace stonewall::shoptest {

// The headless device, noting each clip it is asked to play.
class RecordingAudioDevice : public engine::HeadlessAudioDevice {
 public:
  void Play(Channel channel, std::shared_ptr<const engine::AudioClip> clip, float volume, bool mute) override {
    played.push_back(clip.get());
    HeadlessAudioDevice::Play(channel, std::move(clip), volume, mute);
  }
  std::vector<const engine::AudioClip*> played;
};

// The real game booted to its start screen, the shop opened through its state
// the way the start screen's button does, and every sound noted.
class ShopFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ShopFixture() {
    engine::AudioSystem::Current().SetDevice(device);
    game.Start();
    saved = Services::Container().Single<SavedDataProvider>();
    skins = Services::Container().Single<SkinDataProvider>();
    wallet = Services::Container().Single<Wallet>();
    audio = Services::Container().Single<AudioDataProvider>();
  }

  PlayerProgress& player() const { return *saved->PlayerProgress(); }
  SkinProgress& skinProgress() const { return *saved->SkinProgress(); }

  void Open() {
    device->played.clear();
    game.stateMachine().Enter<ShopScreenState>();
    shop = game.stateMachine().GetState<ShopScreenState>().Screen();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->Preview(), nullptr);
  }

  // Opens the shop and lets its pop-in and the cells' bounce finish, so that
  // taps find every element at its full size.
  void OpenSettled() {
    Open();
    Seconds(1.5f);
    device->played.clear();
  }

  void Frames(int count) { game.Frames(count); }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 2); }

  // The cell of a skin in either tab.
  SkinCell& Cell(SkinTypeId id) const {
    for (ShopTab* tab : {shop->SurvivorShopTab(), shop->KillerShopTab()}) {
      for (const auto& cell : tab->GetSkinCells()) {
        if (cell.Get()->SkinData->SkinTypeId == id) return *cell.Get();
      }
    }
    throw std::logic_error("no cell for the skin");
  }

  // Presses and lifts a finger on the middle of an element, through the event system.
  void Tap(const engine::Component& element) {
    auto* rect = element.gameObject().GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const glm::vec2 at = rect->screenRect().center();
    engine::EventSystem::Current().Pointer(engine::PointerPhase::Down, 0, at);
    engine::EventSystem::Current().Pointer(engine::PointerPhase::Up, 0, at);
  }

  // The kinds of the sounds played since the last clear, in order.
  std::vector<AudioDataType> Sounds() const {
    std::vector<AudioDataType> kinds;
    for (const engine::AudioClip* clip : device->played) {
      for (int kind = 0; kind <= static_cast<int>(AudioDataType::BuildingDamage); ++kind) {
        const auto type = static_cast<AudioDataType>(kind);
        if (audio->GetAudioData(type).audioClip.get() == clip) {
          kinds.push_back(type);
          break;
        }
      }
    }
    return kinds;
  }

  std::shared_ptr<RecordingAudioDevice> device = std::make_shared<RecordingAudioDevice>();
  testing::GameHarness game;
  SavedDataProvider* saved = nullptr;
  SkinDataProvider* skins = nullptr;
  Wallet* wallet = nullptr;
  AudioDataProvider* audio = nullptr;
  ShopScreen* shop = nullptr;
};

}  // namespace stonewall::shoptest
