#pragma once
#include <glm/vec3.hpp>

#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

// Makes tweens on the current engine's TweenManager. Each returns the new tween
// for chaining settings in the same call; keep a TweenHandle beyond that.
// A tween with a target stops silently when the target is destroyed.
class Tweens {
 public:
  Tweens() = delete;

  // The local scale of a transform; it dies with the transform's object.
  static Tween& ToScale(Transform& target, const glm::vec3& to, float duration);
  static Tween& ToScale(Transform& target, float to, float duration);
  // An opacity (a canvas group's, a material's) read and written through the
  // two functions, kept within [0, 1] under overshooting eases; it dies with `target`.
  static Tween& ToFade(Callable<float()> getAlpha, Callable<void(float)> setAlpha, float to, float duration,
                       const Object& target);
  // Any float, from the getter's value when it starts.
  static Tween& To(Callable<float()> getter, Callable<void(float)> setter, float to, float duration,
                   const Object* target = nullptr);
  // A float going from `from` to `to`, handed to `onValue` each frame.
  static Tween& Value(float from, float to, float duration, Callable<void(float)> onValue,
                      const Object* target = nullptr);

  // An empty sequence; with a target it also dies with that object.
  static Sequence& CreateSequence(const Object* target = nullptr);

  // Calls `callback` once `seconds` of real time have passed (the game's time
  // scale does not slow it), unless killed or its target is gone first.
  static TweenHandle DelayedCall(float seconds, Callable<void()> callback, const Object* target = nullptr);

  // See TweenManager.
  static int KillAllOf(const Object& target, bool complete = false);
  static int KillAllOf(const Transform& target, bool complete = false);
  static int KillAll(bool complete = false);
};

}  // namespace engine
