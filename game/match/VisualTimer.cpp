/*
 * Counts down in fixed steps on a coroutine and reports through three handler lists. Both
 * StartTimer overloads end in StartCountdown, which shows the container, writes the full time,
 * raises OnStart and launches TimerRoutine. The routine updates the label step by step, then
 * raises OnTimeOut and shrinks the container away.
 */
#include "game/match/VisualTimer.h"

#include "game/match/NumberFormat.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(VisualTimer)

namespace {
constexpr float kHideDuration = 0.25f;
}  // namespace

void VisualTimer::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("format", format);
  visitor.Field("_timerStep", _timerStep);
  visitor.Field("_container", _container);
  visitor.Field("_text", _text);
}

void VisualTimer::StartTimer(float time, engine::Handler<> onTimeOut) { StartCountdown(time, &onTimeOut); }

void VisualTimer::StartTimer(float time, std::function<void()> onTimeOut) {
  if (!onTimeOut) return StartCountdown(time, nullptr);
  const engine::Handler<> handler(std::move(onTimeOut));
  StartCountdown(time, &handler);
}

void VisualTimer::StartCountdown(float time, const engine::Handler<>* onTimeOut) {
  ShowTimer();
  // Subscribed before the routine starts: a time of 0 or less skips the loop and raises OnTimeOut
  // within StartCoroutine.
  if (onTimeOut) OnTimeOut.Subscribe(*onTimeOut);
  SetTime(time);
  OnStart.Invoke();
  _timerRoutine = StartCoroutine(TimerRoutine(time));
}

void VisualTimer::StopTimer() {
  HideTimer();
  if (_timerRoutine) StopCoroutine(_timerRoutine);
}

engine::Routine VisualTimer::TimerRoutine(float time) {
  // Stepped in single precision on purpose: 3 s in steps of 0.1 s leaves a tiny
  // positive rest after thirty steps, so it takes thirty-one and ends near -0.1.
  float remaining = time;
  while (remaining > 0.0f) {
    co_await engine::WaitSeconds{_timerStep};
    remaining -= _timerStep;
    // The division never meets a zero time, as the loop is entered only above 0. The fraction is
    // stored before SetTime because OnTimeChanged listeners read it.
    NormalizedTimer = remaining / time;
    SetTime(remaining);
  }
  // The last step can overshoot to about -0.1, so the label is set to exactly 0.
  SetTime(0.0f);
  OnTimeOut.Invoke();
  HideTimer();
}

void VisualTimer::SetTime(float time) {
  if (engine::Text* text = _text.Get()) text->text = FormatNumber(time, format);
  OnTimeChanged.Invoke();
}

void VisualTimer::ShowTimer() {
  if (engine::GameObject* container = _container.Get()) container->SetActive(true);
}

void VisualTimer::HideTimer() {
  engine::GameObject* container = _container.Get();
  if (!container) return;
  engine::Tweens::ToScale(container->transform(), 0.0f, kHideDuration)
      .OnComplete([target = engine::Ref<engine::GameObject>(container)] {
        if (engine::GameObject* shrunk = target.Get()) shrunk->SetActive(false);
      });
}

}  // namespace stonewall
