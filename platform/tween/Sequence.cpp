/*
 * Plays tweens and callbacks along one timeline that is fixed before playing begins. Tween and
 * callback steps go through AddStep, which keeps steps_ sorted by start and updates duration_ and
 * lastStart_, the marks that Append and Join place the next step by. Play walks the steps in that
 * order and gives each started tween its own local time.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/tween/Tween.h"

namespace engine {

Sequence::Sequence(const Object* target) { SetTarget(target); }

Sequence& Sequence::Append(Tween& tween) {
  AddTween(duration_, tween);
  return *this;
}

// Starts together with the step added last. Append a tween spanning 2 s at 1 s, then Join one
// spanning 3 s: both start at 1 and the next Append starts at 4.
Sequence& Sequence::Join(Tween& tween) {
  AddTween(lastStart_, tween);
  return *this;
}

// This moves lastStart_ too, so a following Join lines up with the inserted tween.
Sequence& Sequence::Insert(float seconds, Tween& tween) {
  AddTween(CheckedTime(seconds), tween);
  return *this;
}

Sequence& Sequence::AppendCallback(Callable<void()> callback) {
  return InsertCallback(static_cast<float>(duration_), std::move(callback));
}

Sequence& Sequence::InsertCallback(float seconds, Callable<void()> callback) {
  CheckOpen();
  if (!callback) throw std::invalid_argument("Sequence: a callback step needs a callback");
  Step step;
  step.start = CheckedTime(seconds);
  step.callback = std::move(callback);
  AddStep(std::move(step));
  return *this;
}

// Stores no step and only lengthens the timeline. A Join right after it starts where the gap
// starts.
Sequence& Sequence::AppendInterval(float seconds) {
  CheckOpen();
  const double length = CheckedTime(seconds);
  lastStart_ = duration_;
  duration_ += length;
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  SetDelayTime(seconds);
  return *this;
}

Sequence& Sequence::OnComplete(Callable<void()> callback) {
  SetCompletion(std::move(callback));
  return *this;
}

bool Sequence::Involves(const Object& target) const {
  if (TweenBase::Involves(target)) return true;
  return std::any_of(steps_.begin(), steps_.end(),
                     [&](const Step& s) { return s.tween && s.tween->Involves(target); });
}

void Sequence::CheckOpen() const {
  // Steps are walked while the sequence plays; its timeline is fixed from then on.
  if (HasBegun() || !IsActive()) throw std::logic_error("Sequence: steps are added before it starts playing");
}

double Sequence::CheckedTime(float seconds) {
  // The negated comparison rejects NaN as well as negative times.
  if (!(seconds >= 0.0f) || std::isinf(seconds)) throw std::invalid_argument("Sequence: times must be finite and not negative");
  return seconds;
}

// Every check comes before parent_ is set, so a refused tween is left as it was. The returned
// pointer goes into the step, which shares ownership of the tween.
std::shared_ptr<TweenBase> Sequence::Adopt(Tween& tween) {
  CheckOpen();
  if (tween.InSequence()) throw std::logic_error("Sequence: the tween is already in a sequence");
  if (!tween.IsActive() || tween.HasBegun()) throw std::logic_error("Sequence: a tween joins before it starts playing");
  if (std::isinf(tween.Span())) throw std::logic_error("Sequence: a tween with endless loops cannot join a sequence");
  std::shared_ptr<TweenBase> owned = tween.weak_from_this().lock();
  if (!owned) throw std::logic_error("Sequence: tweens are made by Tweens");
  tween.parent_ = this;
  return owned;
}

void Sequence::AddTween(double start, Tween& tween) {
  Step step;
  step.tween = Adopt(tween);
  step.start = start;
  AddStep(std::move(step));
}

void Sequence::AddStep(Step step) {
  const double start = step.start;
  const double end = step.tween ? start + step.tween->Span() : start;
  // Inserting after steps with an equal start makes steps due at the same time run in the order
  // they were added.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), start, [](double t, const Step& s) { return t < s.start; });
  steps_.insert(at, std::move(step));
  lastStart_ = start;
  duration_ = std::max(duration_, end);
}

// Only tweens still active count: a target lost after its tween has finished does not stop the
// rest.
bool Sequence::TargetGone() const {
  if (TweenBase::TargetGone()) return true;
  return std::any_of(steps_.begin(), steps_.end(),
                     [](const Step& s) { return s.tween && s.tween->IsActive() && s.tween->TargetGone(); });
}

// Returns true once the end is reached with the sequence still active, and false if it ended on
// the way.
bool Sequence::Play(double time) {
  // Indices, not iterators: a step's callback may kill this sequence or others, never add steps.
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    if (!IsActive()) return false;
    Step& step = steps_[i];
    if (step.done) continue;
    // Steps are sorted by start, so none after this one is due either.
    if (time + kTolerance < step.start) break;
    if (step.callback) {
      // Marked before the call, so a callback that leads back into Play does not run again.
      step.done = true;
      step.callback();
      continue;
    }
    TweenBase& tween = *step.tween;
    if (tween.IsActive() && tween.TargetGone()) {
      // One running or waiting tween without its target ends the whole sequence, not just its own
      // step.
      Abort();
      return false;
    }
    // Local time: at 2.5 s a tween that starts at 2 s is sent to 0.5 s. While it stays active its
    // step is not done, so the next Play moves it on.
    tween.GoTo(time - step.start);
    if (!tween.IsActive()) step.done = true;
  }
  return IsActive() && time + kTolerance >= duration_;
}

void Sequence::Ended() {
  // The tweens it has not finished die with it.
  for (Step& step : steps_) {
    if (step.tween) step.tween->Abort();
  }
}

}  // namespace engine
