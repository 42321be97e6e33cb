#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace stonewall {

// A countdown on screen: counts down in steps of game time, writes the remaining
// seconds into a label and announces its start, every change and its end.
class VisualTimer : public engine::Behaviour {
 public:
  engine::HandlerList<> OnTimeOut;
  engine::HandlerList<> OnStart;
  engine::HandlerList<> OnTimeChanged;
  // Remaining time over the starting time, set at every step: 1 until the first
  // step, 0 or just below after the last.
  float NormalizedTimer = 1.0f;
  // How the remaining seconds are written (see FormatNumber).
  std::string format;

  void Visit(engine::FieldVisitor& visitor) override;

  // Shows the timer and counts down `time` seconds; `onTimeOut` joins OnTimeOut
  // for good. A time of 0 or less ends inside this call.
  void StartTimer(float time, engine::Handler<> onTimeOut);
  void StartTimer(float time, std::function<void()> onTimeOut = {});
  // Hides the timer and stops counting; OnTimeOut is not raised.
  void StopTimer();

 private:
  void StartCountdown(float time, const engine::Handler<>* onTimeOut);
  engine::Routine TimerRoutine(float time);
  void SetTime(float time);
  void ShowTimer();
  void HideTimer();

  float _timerStep = 0.1f;
  engine::Ref<engine::GameObject> _container;
  engine::Ref<engine::Text> _text;
  engine::RoutineHandle _timerRoutine;
};

}  // namespace stonewall
