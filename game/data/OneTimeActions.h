#pragma once
#include "platform/content/FieldVisitor.h"

namespace stonewall {

// Flags that change once, stored under "OneTimeActions".
struct OneTimeActions {
  bool KillerUnlockAnimationShowed = false;
  bool GameClosed = false;  // the application lost focus while a match was running

  void Visit(engine::FieldVisitor& v) {
    v.Field("KillerUnlockAnimationShowed", KillerUnlockAnimationShowed);
    v.Field("GameClosed", GameClosed);
  }
};

}  // namespace stonewall
