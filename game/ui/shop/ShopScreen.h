#pragma once
#include "game/data/AudioDataType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace stonewall {

class AudioDataProvider;
class GameStateMachine;
class SavedDataProvider;
class ShopApplyButton;
class ShopTab;
class SkinCell;
class SkinData;
class SkinDataProvider;
class SkinResolver;
class Wallet;

// The shop: a tab of skin cells per side, the chosen skin on the character
// preview, and one button that buys, applies or shows the skin as worn. The
// killer tab opens from the third level on. Closing returns to the start screen.
class ShopScreen : public engine::Behaviour {
 public:
  // Seconds of the content's pop-in and of its shrink on closing.
  static constexpr float ScaleDuration = 0.25f;
  // The killer tab opens once the saved level number is above this.
  static constexpr int KillerTabLastLockedLevel = 2;

  void Visit(engine::FieldVisitor& visitor) override;

  // Called once by the factory, right after the screen is made.
  void Initialize(GameStateMachine& stateMachine, SkinDataProvider& skinDataProvider, Wallet& wallet,
                  SavedDataProvider& savedDataProvider, AudioDataProvider& audioDataProvider,
                  SkinResolver& shopSkinResolver);

  // What the screen's buttons and cells call.
  void SkinCellPressed(SkinCell* cell);
  void ApplyButtonPressed();
  void CloseButtonPressed();
  void SurvivorTabButtonPressed();
  void KillerTabButtonPressed();

  ShopTab* CurrentShopTab() const { return _currentShopTab.Get(); }
  SkinCell* CurrentSkinCell() const { return _currentSkinCell.Get(); }
  ShopTab* SurvivorShopTab() const { return _survivorShopTab.Get(); }
  ShopTab* KillerShopTab() const { return _killerShopTab.Get(); }
  engine::Button* SurvivorTabButton() const { return _survivorTabButton.Get(); }
  engine::Button* KillerTabButton() const { return _killerTabButton.Get(); }
  engine::Button* CloseButton() const { return _closeButton.Get(); }
  ShopApplyButton* ApplyButton() const { return _applyButton.Get(); }
  engine::GameObject* KillerUnlock() const { return _killerUnlock.Get(); }
  engine::GameObject* KillerLock() const { return _killerLock.Get(); }
  engine::RectTransform* Content() const { return _content.Get(); }
  SkinResolver* Preview() const { return _skinResolver.Get(); }

 private:
  void SetKillerTabButton();
  void SetCurrentTab(ShopTab* tab);
  void SetCurrentSkinCell(SkinCell* cell);
  void ShowSkin(const SkinData* skinData);
  void PlaySound(AudioDataType type) const;
  void ReplaceContentTween(engine::TweenHandle tween);

  engine::Ref<engine::RectTransform> _content;
  engine::Ref<ShopTab> _survivorShopTab;
  engine::Ref<ShopTab> _killerShopTab;
  engine::Ref<engine::Button> _survivorTabButton;
  engine::Ref<engine::Button> _killerTabButton;
  engine::Ref<engine::GameObject> _killerUnlock;
  engine::Ref<engine::GameObject> _killerLock;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<ShopApplyButton> _applyButton;

  GameStateMachine* _stateMachine = nullptr;
  SkinDataProvider* _skinDataProvider = nullptr;
  Wallet* _wallet = nullptr;
  SavedDataProvider* _savedDataProvider = nullptr;
  AudioDataProvider* _audioDataProvider = nullptr;
  engine::Ref<SkinResolver> _skinResolver;

  engine::Ref<ShopTab> _currentShopTab;
  engine::Ref<SkinCell> _currentSkinCell;
  engine::TweenHandle _contentTween;
};

}  // namespace stonewall
