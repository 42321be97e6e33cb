/*
 * Chooses and draws the state of the shop's action button for one skin. Set compares the skin with
 * the saved progress and the wallet, picks a look, and from it sets the caption or price, the
 * background sprite and the colours. It only draws: wearing and buying happen elsewhere, and Set
 * must be called again after either to refresh the button. Initialize has to come first, since Set
 * does nothing without both services.
 */
#include "game/ui/shop/ShopApplyButton.h"

#include <string>

#include "game/data/SavedDataProvider.h"
#include "game/data/SkinData.h"
#include "game/data/Wallet.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ShopApplyButton)

void ShopApplyButton::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Button", Button);
  visitor.Field("_defaultSprite", _defaultSprite);
  visitor.Field("_appliedSprite", _appliedSprite);
  visitor.Field("_boughtSprite", _boughtSprite);
  visitor.Field("_notEnoughMoneySprite", _notEnoughMoneySprite);
  visitor.Field("_bgImage", _bgImage);
  visitor.Field("_messageText", _messageText);
  visitor.Field("_priceText", _priceText);
  visitor.Field("_tooDearColour", _tooDearColour);
  visitor.Field("_tooDearPriceColour", _tooDearPriceColour);
  visitor.Field("_gloss", _gloss);
}

void ShopApplyButton::Initialize(SavedDataProvider& savedDataProvider, Wallet& wallet) {
  _savedDataProvider = &savedDataProvider;
  _wallet = &wallet;
}

const std::shared_ptr<engine::Sprite>& ShopApplyButton::SpriteOf(Look look) const {
  switch (look) {
    case Look::Applied:
      return _appliedSprite;
    case Look::Bought:
      return _boughtSprite;
    case Look::NotEnoughMoney:
      return _notEnoughMoneySprite;
    case Look::Price:
      break;
  }
  // Price has no sprite of its own and uses the default one.
  return _defaultSprite;
}

void ShopApplyButton::Set(const SkinData* skinData) {
  // An early return leaves the previous look on the button.
  if (!skinData || !_savedDataProvider || !_wallet) return;
  const SkinProgress& progress = *_savedDataProvider->SkinProgress();
  const SkinTypeId id = skinData->SkinTypeId;
  // Tested before ownership, so a worn skin reads "Applied" rather than "Apply". Price and balance
  // matter only for a skin that is neither worn nor owned.
  if (progress.CurrentKillerSkinTypeId == id || progress.CurrentSurvivorSkinTypeId == id) {
    _look = Look::Applied;
    ShowMessage(AppliedMessage);
    SetGloss(false);
  } else if (progress.SkinIsOpened(id)) {
    // The gloss stays as the previous look left it.
    _look = Look::Bought;
    ShowMessage(ApplyMessage);
  } else if (_wallet->Money() < skinData->Price) {
    _look = Look::NotEnoughMoney;
    ShowPrice(*skinData);
    SetGloss(false);
  } else {
    _look = Look::Price;
    ShowPrice(*skinData);
    SetGloss(true);
  }
  if (engine::Image* bg = _bgImage.Get()) bg->sprite = SpriteOf(_look);
  SetTooDearColours(_look == Look::NotEnoughMoney);
}

void ShopApplyButton::SetTooDearColours(bool tooDear) {
  engine::Image* bg = _bgImage.Get();
  engine::Text* price = _priceText.Get();
  // The template colours are read once, before the first tint. Reading them on a later call could
  // take the too-dear grey for the button's own colour and never bring the original back.
  if (!_coloursTaken) {
    _coloursTaken = true;
    if (bg) _buttonColour = bg->color;
    if (price) _priceColour = price->color;
  }
  if (bg) bg->color = tooDear ? _tooDearColour : _buttonColour;
  if (price) price->color = tooDear ? _tooDearPriceColour : _priceColour;
}

// Message and price exclude each other: this shows one and hides the other, and ShowPrice does the
// reverse.
void ShopApplyButton::ShowMessage(const char* message) {
  if (engine::Text* text = _messageText.Get()) {
    text->text = message;
    text->gameObject().SetActive(true);
  }
  if (engine::Text* price = _priceText.Get()) price->gameObject().SetActive(false);
}

void ShopApplyButton::ShowPrice(const SkinData& skinData) {
  if (engine::Text* text = _messageText.Get()) text->gameObject().SetActive(false);
  if (engine::Text* price = _priceText.Get()) {
    price->text = std::to_string(skinData.Price);
    price->gameObject().SetActive(true);
  }
}

void ShopApplyButton::SetGloss(bool shown) {
  if (engine::GameObject* gloss = _gloss.Get()) gloss->SetActive(shown);
}

}  // namespace stonewall
