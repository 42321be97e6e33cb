#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenBase.h"

namespace engine {

TweenManager::TweenManager()
    : engine_(&Engine::Current()), hookId_(engine_->AddPhaseHook(FramePhase::AfterUpdate, [this] { Update(); })) {
  // Room for every tween a busy match runs at once, so starting one never grows the list.
  tweens_.reserve(256);
}

TweenManager::~TweenManager() { engine_->RemovePhaseHook(hookId_); }

TweenManager& TweenManager::Current() { return Engine::Current().Module<TweenManager>(); }

void TweenManager::AddTween(std::shared_ptr<TweenBase> tween) {
  tween->createdFrame_ = Time::frameCount;
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update() {
  const long frame = Time::frameCount;
  // Tweens made by callbacks during this walk land past `count` and wait for the next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenBase> tween = tweens_[i];  // a copy: callbacks may grow the list
    if (tween->parent_ || !tween->IsActive() || tween->createdFrame_ >= frame) continue;
    tween->Advance(tween->realTime_ ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenBase>& t) { return t->parent_ || !t->IsActive(); });
}

template <typename Match>
int TweenManager::KillWhere(Match match, bool complete) {
  int killed = 0;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenBase> tween = tweens_[i];
    if (tween->parent_ || !tween->IsActive() || !match(*tween)) continue;
    tween->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAllOf(const Object& target, bool complete) {
  return KillWhere([&](const TweenBase& t) { return t.Involves(target); }, complete);
}

int TweenManager::KillAll(bool complete) {
  return KillWhere([](const TweenBase&) { return true; }, complete);
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenBase>& t) {
    return !t->parent_ && t->IsActive();
  }));
}

}  // namespace engine
