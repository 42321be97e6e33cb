/*
 * Builds tweens and sequences and hands them to the current engine's TweenManager, which first
 * moves them in a later frame. Callables passed in are checked first, so a bad call throws before
 * anything is added. The manager holds the owning pointer while the caller gets a reference, or a
 * handle from DelayedCall. The kill functions only forward to the manager.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/RecyclingAllocator.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace engine {
namespace {

// Tweens come and go every few frames: their blocks are recycled.
template <typename T, typename... Params>
std::shared_ptr<T> MakeTween(Params&&... params) {
  // allocate_shared puts the object and its reference counts in one block, so a single recycled
  // allocation covers both.
  return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Params>(params)...);
}

// Returns the concrete type rather than Tween so that ToFade can still call ClampToUnit.
ValueTween<float>& AddFloat(Callable<float()> getter, Callable<void(float)> setter, float to, float duration,
                           const Object* target) {
  if (!getter || !setter) throw std::invalid_argument("a value tween needs a getter and a setter");
  return TweenManager::Current().Add(
      MakeTween<ValueTween<float>>(std::move(getter), std::move(setter), to, duration, target));
}

}  // namespace

Tween& Tweens::ToScale(Transform& target, const glm::vec3& to, float duration) {
  // The transform lives as long as its object, which the tween checks before every step.
  Transform* transform = &target;
  return TweenManager::Current().Add(MakeTween<ValueTween<glm::vec3>>(
      [transform] { return transform->localScale(); },
      [transform](const glm::vec3& scale) { transform->SetLocalScale(scale); }, to, duration, &target.gameObject()));
}

Tween& Tweens::ToScale(Transform& target, float to, float duration) {
  return ToScale(target, glm::vec3(to), duration);
}

Tween& Tweens::ToFade(Callable<float()> getAlpha, Callable<void(float)> setAlpha, float to, float duration,
                      const Object& target) {
  if (!setAlpha) throw std::invalid_argument("a fade needs a getter and a setter");
  return AddFloat(std::move(getAlpha), std::move(setAlpha), to, duration, &target).ClampToUnit();
}

Tween& Tweens::To(Callable<float()> getter, Callable<void(float)> setter, float to, float duration,
                  const Object* target) {
  return AddFloat(std::move(getter), std::move(setter), to, duration, target);
}

Tween& Tweens::Value(float from, float to, float duration, Callable<void(float)> onValue, const Object* target) {
  if (!onValue) throw std::invalid_argument("a value tween needs a function to receive the value");
  // With the start given there is no getter to read, so Begin leaves `from` as it is.
  return TweenManager::Current().Add(
      MakeTween<ValueTween<float>>(from, to, std::move(onValue), duration, target));
}

Sequence& Tweens::CreateSequence(const Object* target) {
  return TweenManager::Current().Add(MakeTween<Sequence>(target));
}

TweenHandle Tweens::DelayedCall(float seconds, Callable<void()> callback, const Object* target) {
  if (!callback) throw std::invalid_argument("a delayed call needs a callback");
  auto wait = MakeTween<Sequence>(target);
  // The pause is the whole timeline, so the sequence ends after `seconds` and its completion
  // callback is the delayed call.
  wait->AppendInterval(seconds).OnComplete(std::move(callback));
  // TweenManager::Update reads this flag to choose unscaled time.
  wait->realTime_ = true;
  return TweenManager::Current().Add(std::move(wait));
}

int Tweens::KillAllOf(const Object& target, bool complete) {
  return TweenManager::Current().KillAllOf(target, complete);
}

int Tweens::KillAllOf(const Transform& target, bool complete) {
  // ToScale records the game object, not the transform, as its target. This therefore also ends
  // other tweens on that object, such as a fade.
  return KillAllOf(target.gameObject(), complete);
}

int Tweens::KillAll(bool complete) { return TweenManager::Current().KillAll(complete); }

}  // namespace engine
