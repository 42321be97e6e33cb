/*
 * Creates the shop and its character preview on Enter and destroys both on Exit, reaching them
 * through Refs in between.
 */
#include "game/flow/states/ShopScreenState.h"

#include "game/characters/SkinResolver.h"
#include "game/flow/UIFactory.h"
#include "game/ui/shop/ShopScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace stonewall {

void ShopScreenState::Enter() {
  // The preview has to exist first, because the screen is built from it.
  SkinResolver& preview = _uiFactory->CreateShopSkinResolver();
  _shopSkinResolver.Reset(&preview);
  _shopScreen.Reset(&_uiFactory->CreateShopScreen(preview));
}

void ShopScreenState::Exit() {
  if (SkinResolver* preview = _shopSkinResolver.Get()) engine::Destroy(&preview->gameObject());
  if (ShopScreen* screen = _shopScreen.Get()) engine::Destroy(&screen->gameObject());
}

}  // namespace stonewall
