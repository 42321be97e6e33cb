/*
 * Turns the time since the delay ended into a pass number and a position within that pass, eases
 * it and hands it to the subclass's Apply. Play returns true at the end of the last pass, which
 * lets TweenBase finish the tween; PlayToEnd goes there directly. Delay and loops can change only
 * until a sequence owns the tween.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {

Tween::Tween(float duration, const Object* target) : duration_(duration) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(duration >= 0.0f)) throw std::invalid_argument("tween duration must not be negative");
  SetTarget(target);
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  ease_ = ease;
  overshoot_ = overshoot;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  CheckNotInSequence();
  SetDelayTime(seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  CheckNotInSequence();
  if (loops == 0 || loops < -1) throw std::invalid_argument("tween loops must be positive, or -1 for endless");
  loops_ = loops;
  loopType_ = type;
  return *this;
}

Tween& Tween::OnComplete(Callable<void()> callback) {
  SetCompletion(std::move(callback));
  return *this;
}

double Tween::Span() const {
  if (loops_ < 0 && duration_ > 0.0f) return std::numeric_limits<double>::infinity();
  return static_cast<double>(Delay()) + static_cast<double>(duration_) * std::max(loops_, 1);
}

void Tween::CheckNotInSequence() const {
  // The sequence placed its later steps by this tween's length.
  if (InSequence()) throw std::logic_error("a tween's delay and loops are fixed once it is in a sequence");
}

float Tween::EndPosition() const {
  return loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0 ? 0.0f : 1.0f;
}

bool Tween::Play(double time) {
  const double d = duration_;
  // A tween of no length ends as it starts, whatever its loops.
  if (d <= 0.0 || (loops_ > 0 && time + kTolerance >= d * loops_)) {
    Apply(EndPosition());
    return true;
  }
  // A time on a pass boundary belongs to the next pass.
  const double pass = std::floor((time + kTolerance) / d);
  // With d = 0.5, a time of 0.6 is pass 1 at 0.2, which a yoyo flips to 0.8. The clamp catches a
  // time just short of a boundary, where the tolerance makes the position slightly negative.
  double position = std::clamp((time - pass * d) / d, 0.0, 1.0);
  if (loopType_ == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0) position = 1.0 - position;
  Apply(EaseValue(ease_, static_cast<float>(position), overshoot_));
  return false;
}

bool Tween::PlayToEnd() {
  Apply(EndPosition());
  return true;
}

}  // namespace engine
