#pragma once
#include "game/flow/IState.h"
#include "platform/core/Ref.h"

namespace stonewall {

class UIFactory;
class SkinResolver;
class ShopScreen;

// The shop with its character preview.
class ShopScreenState : public IState {
 public:
  explicit ShopScreenState(UIFactory& uiFactory) : _uiFactory(&uiFactory) {}

  // Creates the preview, then the shop screen showing it.
  void Enter() override;
  // Destroys the preview, then the shop screen.
  void Exit() override;

  ShopScreen* Screen() const { return _shopScreen.Get(); }

 private:
  UIFactory* _uiFactory;
  engine::Ref<SkinResolver> _shopSkinResolver;
  engine::Ref<ShopScreen> _shopScreen;
};

}  // namespace stonewall
