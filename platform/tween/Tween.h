#pragma once
#include "platform/tween/Ease.h"
#include "platform/tween/TweenBase.h"

namespace engine {

// How a looping tween starts each pass after the first.
enum class LoopType {
  Restart,  // from the start value again
  Yoyo,     // back the way it came, then forth, ...
};

// One animated value going from its start (read when the delay is over) to its
// end over a duration, eased, possibly in loops. Settings return the tween so
// they chain: Tweens::ToScale(t, 1.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).
class Tween : public TweenBase {
 public:
  // Default kDefaultEase; `overshoot` shapes the Back curves only.
  Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
  // Seconds before it starts; counted once, not per loop. Not once in a sequence.
  Tween& SetDelay(float seconds);
  // Plays `loops` passes (-1: for ever). A yoyo with an even count ends where it
  // started. Not once in a sequence; endless loops cannot join one.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs once, right after the end value is shown; replaces an earlier one.
  Tween& OnComplete(Callable<void()> callback);

  float Duration() const { return duration_; }  // one pass
  Ease ease() const { return ease_; }
  int Loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  double Span() const override;

 protected:
  Tween(float duration, const Object* target);
  // Shows the value at eased fraction `position` (0 at the start value, 1 at the end).
  virtual void Apply(float position) = 0;

 private:
  bool Play(double time) final;
  bool PlayToEnd() final;
  void CheckNotInSequence() const;
  float EndPosition() const;

  float duration_;
  Ease ease_ = kDefaultEase;
  float overshoot_ = kBackOvershoot;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
};

}  // namespace engine
