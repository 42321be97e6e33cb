#pragma once

namespace stonewall {

// Flags that change once, stored under "OneTimeActions".
struct OneTimeActions {
  bool KillerUnlockAnimationShowed = false;
  bool GameClosed = false;  // the application lost focus while a match was running

  template <typename V>
  void VisitFields(V& v) {
    v("KillerUnlockAnimationShowed", KillerUnlockAnimationShowed);
    v("GameClosed", GameClosed);
  }
};

}  // namespace stonewall
