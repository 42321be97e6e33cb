#pragma once
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Object;
class TweenBase;

// The engine module that runs tweens: once a frame, after Update and the
// routines, it moves every tween by the frame's game time (delayed calls by real
// time), in the order they were made. A tween first moves in the frame after the
// one it was made in, so it runs for exactly its duration of frame time.
// Made on first use; it hooks itself into the current engine.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& Current();

  // Takes a new tween or sequence (Tweens does this).
  template <typename T>
  T& Add(std::shared_ptr<T> tween) {
    T& ref = *tween;
    AddTween(std::move(tween));
    return ref;
  }

  // Kills every tween and sequence that animates `target` (see TweenBase::Kill); how many.
  int KillAllOf(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  // Running tweens and sequences, not counting the tweens inside sequences.
  int ActiveCount() const;

 private:
  void AddTween(std::shared_ptr<TweenBase> tween);
  void Update();
  template <typename Match>
  int KillWhere(Match match, bool complete);

  Engine* engine_;
  int hookId_;
  std::vector<std::shared_ptr<TweenBase>> tweens_;
};

}  // namespace engine
