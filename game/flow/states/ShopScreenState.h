#pragma once
#include "game/flow/IState.h"

namespace stonewall {

class UIFactory;

// The shop with its character preview.
class ShopScreenState : public IState {
 public:
  explicit ShopScreenState(UIFactory& uiFactory) : _uiFactory(&uiFactory) {}

  void Enter() override {}
  void Exit() override {}

 private:
  UIFactory* _uiFactory;
};

}  // namespace stonewall
