/*
 * Runs the skin shop: choosing a tab, previewing a skin, wearing or buying it, and closing.
 * Picking a tab or a cell moves the focus and sends the skin through ShowSkin to both the preview
 * and the apply button. Pressing apply works on the focused cell, changes the saved progress or
 * the wallet, and redraws the button. Initialize stores the services before it selects the first
 * tab, because that selection already uses them. Opening and closing share one scale tween, and
 * the start screen is entered when the closing one completes.
 */
#include "game/ui/shop/ShopScreen.h"

#include "framework/access/KorvaFW.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/SimpleAudioData.h"
#include "game/characters/Skin.h"
#include "game/characters/SkinResolver.h"
#include "game/data/AudioDataProvider.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/SkinData.h"
#include "game/data/SkinDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/states/StartScreenState.h"
#include "game/ui/shop/ShopApplyButton.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/SkinCell.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ShopScreen)

void ShopScreen::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_content", _content);
  visitor.Field("_survivorShopTab", _survivorShopTab);
  visitor.Field("_killerShopTab", _killerShopTab);
  visitor.Field("_survivorTabButton", _survivorTabButton);
  visitor.Field("_killerTabButton", _killerTabButton);
  visitor.Field("_killerUnlock", _killerUnlock);
  visitor.Field("_killerLock", _killerLock);
  visitor.Field("_closeButton", _closeButton);
  visitor.Field("_applyButton", _applyButton);
}

void ShopScreen::Initialize(GameStateMachine& stateMachine, SkinDataProvider& skinDataProvider, Wallet& wallet,
                            SavedDataProvider& savedDataProvider, AudioDataProvider& audioDataProvider,
                            SkinResolver& shopSkinResolver) {
  _stateMachine = &stateMachine;
  _skinDataProvider = &skinDataProvider;
  _wallet = &wallet;
  _savedDataProvider = &savedDataProvider;
  _audioDataProvider = &audioDataProvider;
  _skinResolver.Reset(&shopSkinResolver);
  // Must precede the first SetCurrentTab below, since the button ignores Set until it has its
  // services.
  if (ShopApplyButton* apply = _applyButton.Get()) apply->Initialize(savedDataProvider, wallet);
  shopSkinResolver.Initialize(skinDataProvider);

  ShopTab* tabs[] = {_survivorShopTab.Get(), _killerShopTab.Get()};
  for (ShopTab* tab : tabs) {
    if (tab) tab->Initialize(savedDataProvider);
  }
  for (ShopTab* tab : tabs) {
    if (!tab) continue;
    for (const engine::Ref<SkinCell>& cell : tab->GetSkinCells()) {
      if (SkinCell* c = cell.Get()) c->OnPressed.Subscribe(this, &ShopScreen::SkinCellPressed);
    }
  }

  if (engine::Button* close = _closeButton.Get()) close->onClick.Subscribe(this, &ShopScreen::CloseButtonPressed);
  if (ShopApplyButton* apply = _applyButton.Get()) {
    if (engine::Button* button = apply->Button.Get()) button->onClick.Subscribe(this, &ShopScreen::ApplyButtonPressed);
  }
  if (engine::Button* survivor = _survivorTabButton.Get()) {
    survivor->onClick.Subscribe(this, &ShopScreen::SurvivorTabButtonPressed);
  }
  SetKillerTabButton();

  // No tab is current yet on a fresh screen, so this first selection plays no tab click and hides
  // nothing.
  SetCurrentTab(_survivorShopTab.Get());

  if (engine::RectTransform* content = _content.Get()) {
    // Starts from nothing, so the tween to 1 grows the panel into view.
    content->transform().SetLocalScale(glm::vec3(0.0f));
    ReplaceContentTween(engine::Tweens::ToScale(content->transform(), 1.0f, ScaleDuration));
  }
}

// Decided once, when the shop opens.
void ShopScreen::SetKillerTabButton() {
  // The last locked level itself is still locked; the tab opens one level later. A locked button
  // gets no handler here, so pressing it does not switch tabs.
  if (_savedDataProvider->PlayerProgress()->LevelNumber > KillerTabLastLockedLevel) {
    if (engine::Button* killer = _killerTabButton.Get()) {
      killer->onClick.Subscribe(this, &ShopScreen::KillerTabButtonPressed);
    }
    return;
  }
  if (engine::GameObject* unlock = _killerUnlock.Get()) unlock->SetActive(false);
  if (engine::GameObject* lock = _killerLock.Get()) lock->SetActive(true);
}

void ShopScreen::SurvivorTabButtonPressed() { SetCurrentTab(_survivorShopTab.Get()); }

void ShopScreen::KillerTabButtonPressed() { SetCurrentTab(_killerShopTab.Get()); }

// Shows the tab and goes back to the skin worn on that side, so a skin merely previewed earlier is
// not kept. Choosing the current tab again resets the preview in the same way, without the click
// or the hide.
void ShopScreen::SetCurrentTab(ShopTab* tab) {
  if (!tab) return;
  ShopTab* previous = _currentShopTab.Get();
  if (previous && previous != tab) {
    PlaySound(AudioDataType::ButtonClick);
    previous->Hide();
  }
  _currentShopTab.Reset(tab);
  tab->Show();

  const SkinData* worn = _skinDataProvider->GetPlayerSkinData(tab->CharacterType);
  ShowSkin(worn);
  if (!worn) return;
  for (const engine::Ref<SkinCell>& ref : tab->GetSkinCells()) {
    SkinCell* cell = ref.Get();
    // Cells are matched by skin id, not by pointer, so the cell and the provider need not share
    // one data object. The first match takes the focus.
    if (cell && cell->SkinData && cell->SkinData->SkinTypeId == worn->SkinTypeId) {
      SetCurrentSkinCell(cell);
      return;
    }
  }
}

void ShopScreen::SetCurrentSkinCell(SkinCell* cell) {
  // The old cell loses focus before the new one gains it. Pressing the focused cell again
  // therefore leaves it focused; in the reverse order it would end up without focus.
  if (SkinCell* previous = _currentSkinCell.Get()) previous->DisableFocus();
  _currentSkinCell.Reset(cell);
  if (cell) cell->EnableFocus();
  PlaySound(AudioDataType::SwitchSkin);
}

void ShopScreen::SkinCellPressed(SkinCell* cell) {
  if (!cell) return;
  SetCurrentSkinCell(cell);
  ShowSkin(cell->SkinData.get());
}

void ShopScreen::ShowSkin(const SkinData* skinData) {
  if (SkinResolver* preview = _skinResolver.Get()) {
    // The skin is set before its size, its position and the hidden weapon, as those steps apply to
    // the skin now in the preview.
    preview->SetSkin(skinData);
    preview->SetShopSize();
    preview->SetShopLocalPosition();
    if (Skin* skin = preview->CurrentSkin()) skin->HideWeapon();
  }
  if (ShopApplyButton* apply = _applyButton.Get()) apply->Set(skinData);
}

// Decides from the saved progress at the moment of the press, not from the button's look. An owned
// skin is put on, an unowned one is bought, and a worn one gives just the click. Buying does not
// change the worn ids here, so wearing a new skin is a separate step.
void ShopScreen::ApplyButtonPressed() {
  PlaySound(AudioDataType::ButtonClick);
  SkinCell* cell = _currentSkinCell.Get();
  const SkinData* skinData = cell ? cell->SkinData.get() : nullptr;
  if (!skinData) return;
  SkinProgress& progress = *_savedDataProvider->SkinProgress();
  const SkinTypeId id = skinData->SkinTypeId;
  if (progress.CurrentKillerSkinTypeId == id || progress.CurrentSurvivorSkinTypeId == id) return;

  if (progress.SkinIsOpened(id)) {
    // Worn from now on; stored with the next save of the progress.
    if (skinData->CharacterType == CharacterType::Killer) {
      progress.CurrentKillerSkinTypeId = id;
    } else if (skinData->CharacterType == CharacterType::Survivor) {
      progress.CurrentSurvivorSkinTypeId = id;
    }
    if (ShopApplyButton* apply = _applyButton.Get()) apply->Set(skinData);
    return;
  }

  // A refused purchase ends here, before the skin is opened, saved or unlocked on its cell.
  if (!_wallet->TryToBuy(skinData->Price)) return;
  progress.OpenSkin(id, skinData->CharacterType);
  // Saved after OpenSkin, so that the stored progress includes the new skin.
  _savedDataProvider->SaveProgress();
  PlaySound(AudioDataType::BuySkin);
  // Needs the progress already updated: Set reads ownership from it and would otherwise still
  // offer the price.
  if (ShopApplyButton* apply = _applyButton.Get()) apply->Set(skinData);
  cell->DisableLock();
}

void ShopScreen::CloseButtonPressed() {
  PlaySound(AudioDataType::ButtonClick);
  engine::RectTransform* content = _content.Get();
  if (!content) {
    // With no panel to shrink, there is no animation to wait for.
    _stateMachine->Enter<StartScreenState>();
    return;
  }
  // Copied to a local so that the completion callback holds the state machine and not this screen.
  GameStateMachine* stateMachine = _stateMachine;
  // A second press replaces the first shrink, so the start screen is entered once.
  ReplaceContentTween(engine::Tweens::ToScale(content->transform(), 0.0f, ScaleDuration).OnComplete([stateMachine] {
    stateMachine->Enter<StartScreenState>();
  }));
}

void ShopScreen::PlaySound(AudioDataType type) const {
  korva::KorvaFW::AudioManager()->PlayAudio(_audioDataProvider->GetAudioData(type));
}

void ShopScreen::ReplaceContentTween(engine::TweenHandle tween) {
  // The old tween stops before the new one takes its handle. Closing during the opening growth
  // would otherwise leave two tweens pulling the same scale towards 1 and 0.
  _contentTween.Kill();
  _contentTween = tween;
}

}  // namespace stonewall
