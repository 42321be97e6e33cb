#pragma once
#include <memory>
#include <vector>

#include "platform/core/RecyclingAllocator.h"
#include "platform/tween/TweenBase.h"

namespace engine {

class Tween;

// Tweens, callbacks and pauses on one timeline. Steps are added before the
// sequence first moves; a tween joins only before it has moved itself, and
// from then on belongs to the sequence (its handle still works).
//
// Each frame the steps the playhead has reached are brought up to it in order of
// their start times (ties in the order they were added): a tween that ends in
// that frame shows its end value and runs its OnComplete before a later tween
// reads its start value. The sequence's own OnComplete runs after every step.
// If the target of any tween inside dies, the whole sequence stops silently.
class Sequence final : public TweenBase {
 public:
  explicit Sequence(const Object* target);

  // At the current end of the timeline.
  Sequence& Append(Tween& tween);
  // At the start of the step added last (the timeline's start when empty).
  Sequence& Join(Tween& tween);
  // At `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, Tween& tween);
  Sequence& AppendCallback(Callable<void()> callback);
  Sequence& InsertCallback(float seconds, Callable<void()> callback);
  // A pause: the next appended step starts this much later.
  Sequence& AppendInterval(float seconds);
  // Seconds before the timeline starts.
  Sequence& SetDelay(float seconds);
  // Runs once, after every step; replaces an earlier one.
  Sequence& OnComplete(Callable<void()> callback);

  // Length of the timeline, without the sequence's own delay.
  float Duration() const { return static_cast<float>(duration_); }
  double Span() const override { return Delay() + duration_; }
  bool Involves(const Object& target) const override;

 private:
  struct Step {
    double start = 0.0;
    std::shared_ptr<TweenBase> tween;  // or
    Callable<void()> callback;
    bool done = false;
  };

  void CheckOpen() const;
  std::shared_ptr<TweenBase> Adopt(Tween& tween);
  void AddTween(double start, Tween& tween);
  void AddStep(Step step);
  static double CheckedTime(float seconds);

  bool TargetGone() const override;
  bool Play(double time) override;
  bool PlayToEnd() override { return Play(duration_); }
  void Ended() override;

  std::vector<Step, RecyclingAllocator<Step>> steps_;  // sorted by start
  double duration_ = 0.0;
  double lastStart_ = 0.0;
};

}  // namespace engine
