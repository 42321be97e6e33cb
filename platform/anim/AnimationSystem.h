#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Animator;
class Engine;

// The engine module that plays animators: once a frame, in the AfterUpdate phase
// (after every Update and the routines resumed after it, so that parameters set in
// Update count that same frame), it advances every enabled animator on an active
// object by the frame's game time, in the order they were enabled. An animator
// enabled during that walk first moves in the next frame. Made on first use; it
// hooks itself into the current engine.
class AnimationSystem {
 public:
  AnimationSystem();
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem& Current();

  // Whether animators write their pose every frame (the default). A run that draws
  // nothing turns it off: playback, transitions and events go on as before, and the
  // pose a frame would have left is written only when an event's receivers may look
  // at it (a weapon's hit point on an animated arm).
  void SetPosesShown(bool shown) { posesShown_ = shown; }
  bool posesShown() const { return posesShown_; }
  // The setting systems made from now on start with (a headless run sets it first).
  static void SetPosesShownInNewSystems(bool shown) { posesShownInNewSystems_ = shown; }

  // Animators join when enabled and leave when disabled (Animator does this).
  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t count() const;

 private:
  void Update();

  Engine* engine_;
  int hookId_;
  std::vector<Ref<Animator>> animators_;  // emptied slots are dropped after each walk
  bool hasGaps_ = false;
  static inline bool posesShownInNewSystems_ = true;
  bool posesShown_ = posesShownInNewSystems_;
};

}  // namespace engine
