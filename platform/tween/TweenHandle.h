#pragma once
#include <memory>

#include "platform/tween/TweenBase.h"

namespace engine {

// A reference to a tween or sequence that is safe to keep: once the tween has
// ended (or the engine that ran it is gone) it reads inactive and Kill does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenBase& tween) : tween_(tween.weak_from_this()) {}

  bool IsActive() const {
    const auto tween = tween_.lock();
    return tween && tween->IsActive();
  }
  // See TweenBase::Kill.
  void Kill(bool complete = false) const {
    if (const auto tween = tween_.lock()) tween->Kill(complete);
  }
  void Reset() { tween_.reset(); }

 private:
  std::weak_ptr<TweenBase> tween_;
};

}  // namespace engine
