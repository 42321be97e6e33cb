#pragma once
#include <memory>

#include "platform/tween/Callable.h"

namespace engine {

class Object;

// What tweens and sequences share: a delay, a life that ends once (complete or
// killed), a completion callback and the object they animate. Destroying that
// object kills them silently. Made only by Tweens, owned by the TweenManager
// (or by the sequence holding them); keep a TweenHandle, not a reference.
class TweenBase : public std::enable_shared_from_this<TweenBase> {
 public:
  virtual ~TweenBase() = default;
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;

  // Playing or still in its delay; false once complete or killed.
  bool IsActive() const { return state_ == State::Playing; }

  // Stops it where it is; its completion callback does not run. With `complete`
  // it first jumps to its end (a sequence runs every step it has not reached,
  // in order) and its completion callback runs, all inside this call; when its
  // target is already gone it is only stopped. Nothing happens once it has ended.
  void Kill(bool complete = false);

  float Delay() const { return delay_; }
  // Seconds from its start to its end, delay included; infinite with endless loops.
  virtual double Span() const = 0;
  // True if it animates `target` (a sequence: if any tween inside it does).
  virtual bool Involves(const Object& target) const;
  bool InSequence() const { return parent_ != nullptr; }
  // Delayed calls run in real time; everything else in game time.
  bool UsesRealTime() const { return realTime_; }

 protected:
  // Frame times are floats summed in double: 3 x 0.1f falls just short of 0.3f.
  // Far below any frame length, this lets a step happen in the frame that reaches it.
  static constexpr double kTolerance = 1e-5;

  TweenBase() = default;

  void SetTarget(const Object* target);
  void SetDelayTime(float seconds);
  void SetCompletion(Callable<void()> callback) { onComplete_ = std::move(callback); }
  // Moved at least once (even if only through part of its delay).
  bool HasBegun() const { return started_ || elapsed_ > 0.0; }

  // Its target (a sequence: any tween's) has been destroyed.
  virtual bool TargetGone() const;
  // Once, when the delay has passed: the moment to read start values.
  virtual void Begin() {}
  // Shows its state `time` seconds after the delay; true when that is its end.
  virtual bool Play(double time) = 0;
  // Shows its end state; false if it was stopped on the way.
  virtual bool PlayToEnd() = 0;
  // It has just stopped playing (complete or killed).
  virtual void Ended() {}
  // Stops it without completion (its target has gone).
  void Abort();

 private:
  friend class TweenManager;
  friend class Sequence;
  friend class Tweens;

  enum class State { Playing, Complete, Killed };

  // Moves to `time` seconds after its own start, delay included; never backwards.
  void GoTo(double time);
  void Advance(double dt) { GoTo(elapsed_ + dt); }
  void Finish();

  State state_ = State::Playing;
  double elapsed_ = 0.0;
  float delay_ = 0.0f;
  bool started_ = false;
  bool realTime_ = false;
  long createdFrame_ = 0;
  TweenBase* parent_ = nullptr;  // the sequence that owns it
  const Object* target_ = nullptr;
  std::weak_ptr<const void> targetAlive_;
  Callable<void()> onComplete_;
};

}  // namespace engine
