/*
 * Keeps the list of enabled animators and advances each one once per frame from an AfterUpdate
 * hook. Animation events can enable or disable animators during that walk, so Add only appends and
 * Remove only empties slots; the list is compacted after the walk.
 */
#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

AnimationSystem::AnimationSystem()
    : engine_(&Engine::Current()), hookId_(engine_->AddPhaseHook(FramePhase::AfterUpdate, [this] { Update(); })) {}

AnimationSystem::~AnimationSystem() { engine_->RemovePhaseHook(hookId_); }

AnimationSystem& AnimationSystem::Current() { return Engine::Current().Module<AnimationSystem>(); }

void AnimationSystem::Add(Animator& animator) {
  // Adding an animator already listed changes nothing, so it cannot advance twice in a frame.
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  // Only emptied here: Remove may run from an animation event, in the middle of the walk.
  for (Ref<Animator>& slot : animators_) {
    if (slot == &animator) {
      slot.Reset();
      hasGaps_ = true;
    }
  }
}

std::size_t AnimationSystem::count() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return a.Get() != nullptr; }));
}

void AnimationSystem::Update() {
  const float deltaTime = Time::deltaTime;
  // Animators enabled by events during the walk land past `count`.
  const std::size_t count = animators_.size();
  // Walks by index because an append during the walk may reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].Get();
    if (!animator) {
      hasGaps_ = true;
    } else if (animator->isActiveAndEnabled()) {
      animator->Advance(deltaTime, posesShown_);
    }
  }
  if (hasGaps_) {
    // Erasing any earlier would shift the slots still to be visited.
    std::erase_if(animators_, [](const Ref<Animator>& a) { return a.Get() == nullptr; });
    hasGaps_ = false;
  }
}

}  // namespace engine
