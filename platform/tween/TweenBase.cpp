/*
 * Drives a tween or sequence through its life: GoTo raises the elapsed time, waits out the delay,
 * calls Begin once and then Play, until Finish or Abort ends it. Both set the state before calling
 * Ended, so a nested Kill or GoTo returns at once.
 */
#include "platform/tween/TweenBase.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Object.h"

namespace engine {

void TweenBase::Kill(bool complete) {
  if (state_ != State::Playing) return;
  if (complete && !TargetGone()) {
    if (!started_) {
      started_ = true;
      Begin();
    }
    // Begin and PlayToEnd may run callbacks that end this tween, so the state is read again after
    // each; once it has ended, Abort below does nothing.
    if (state_ == State::Playing && PlayToEnd() && state_ == State::Playing) {
      Finish();
      return;
    }
  }
  Abort();
}

bool TweenBase::Involves(const Object& target) const { return target_ == &target; }

void TweenBase::SetTarget(const Object* target) {
  target_ = target;
  targetAlive_.reset();
  if (target) targetAlive_ = target->AliveToken();
}

void TweenBase::SetDelayTime(float seconds) {
  if (!(seconds >= 0.0f)) throw std::invalid_argument("tween delay must not be negative");
  delay_ = seconds;
}

bool TweenBase::TargetGone() const { return target_ && targetAlive_.expired(); }

void TweenBase::Abort() {
  if (state_ != State::Playing) return;
  state_ = State::Killed;
  Ended();
}

void TweenBase::GoTo(double time) {
  if (state_ != State::Playing) return;
  if (TargetGone()) {
    Abort();
    return;
  }
  elapsed_ = std::max(elapsed_, time);
  if (elapsed_ + kTolerance < delay_) return;
  if (!started_) {
    started_ = true;
    Begin();
    if (state_ != State::Playing) return;
  }
  // With a delay of 0.5, an elapsed 0.7 plays 0.2; the max covers a start the tolerance let in
  // early.
  const bool reachedEnd = Play(std::max(0.0, elapsed_ - delay_));
  if (reachedEnd && state_ == State::Playing) Finish();
}

void TweenBase::Finish() {
  state_ = State::Complete;
  Ended();
  // Moved out first: the callback may start new tweens or kill this one's sequence.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callback) callback();
}

}  // namespace engine
