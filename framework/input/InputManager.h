#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Routine.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace korva {

// Turns the pointer events of its UI element (a full-screen transparent panel)
// into input start, per-frame input, input stop and four swipes. Each is raised
// on the manager's own lists first, then on the bus under the same name. A
// release that is not a swipe tells the world-UI receivers under the pointer.
// Pointer identity is not tracked: every pointer acts on the one gesture.
class InputManager : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
 public:
  using Handler = engine::Handler<>;

  int worldUILayer = 0;        // layers on which world-UI receivers are looked for
  float swipeThreshold = 1.0f; // pixels of total movement for a swipe
  float swipeTime = 1.0f;      // seconds the swipe window stays open after a press

  void Visit(engine::FieldVisitor& visitor) override;

  // Does nothing; the framework's start-up does not call it.
  void Initialize() {}

  glm::vec2 StartInputPosition() const { return startInputPosition; }
  glm::vec2 StopInputPosition() const { return stopInputPosition; }
  glm::vec2 CurrentInputPosition() const { return currentInputPosition; }
  glm::vec2 Delta() const { return delta; }
  glm::vec2 InstantDelta() const { return instantDelta; }
  bool InputInProgress() const { return inputInProgress; }
  bool SwipeAllowed() const { return swipeAllowed; }

  void SubscribeOnStartInput(Handler handler) { onStartInput.Subscribe(std::move(handler)); }
  void UnsubscribeOnStartInput(const Handler& handler) { onStartInput.Unsubscribe(handler); }
  void SubscribeOnStopInput(Handler handler) { onStopInput.Subscribe(std::move(handler)); }
  void UnsubscribeOnStopInput(const Handler& handler) { onStopInput.Unsubscribe(handler); }
  void SubscribeOnInput(Handler handler) { onInput.Subscribe(std::move(handler)); }
  void UnsubscribeOnInput(const Handler& handler) { onInput.Unsubscribe(handler); }
  void SubscribeOnSwipeRight(Handler handler) { onSwipeRight.Subscribe(std::move(handler)); }
  void UnsubscribeOnSwipeRight(const Handler& handler) { onSwipeRight.Unsubscribe(handler); }
  void SubscribeOnSwipeLeft(Handler handler) { onSwipeLeft.Subscribe(std::move(handler)); }
  void UnsubscribeOnSwipeLeft(const Handler& handler) { onSwipeLeft.Unsubscribe(handler); }
  void SubscribeOnSwipeUp(Handler handler) { onSwipeUp.Subscribe(std::move(handler)); }
  void UnsubscribeOnSwipeUp(const Handler& handler) { onSwipeUp.Unsubscribe(handler); }
  void SubscribeOnSwipeDown(Handler handler) { onSwipeDown.Subscribe(std::move(handler)); }
  void UnsubscribeOnSwipeDown(const Handler& handler) { onSwipeDown.Unsubscribe(handler); }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

 private:
  void DragStep(const engine::PointerEventData& eventData);
  bool CheckSwipe();
  engine::Routine OnInputRoutine();
  engine::Routine SwipeTimerRoutine();

  // Own list first, then the bus event of the same meaning.
  static void Raise(const engine::HandlerList<>& handlers, const char* busEvent);
  void InvokeOnInputStart();
  void InvokeOnInputStop();
  void InvokeOnInput();
  void InvokeOnSwipeRight();
  void InvokeOnSwipeLeft();
  void InvokeOnSwipeUp();
  void InvokeOnSwipeDown();

  glm::vec2 startInputPosition{0.0f};
  glm::vec2 stopInputPosition{0.0f};
  glm::vec2 currentInputPosition{0.0f};
  glm::vec2 delta{0.0f};
  glm::vec2 instantDelta{0.0f};
  engine::HandlerList<> onStartInput;
  engine::HandlerList<> onStopInput;
  engine::HandlerList<> onInput;
  engine::HandlerList<> onSwipeRight;
  engine::HandlerList<> onSwipeLeft;
  engine::HandlerList<> onSwipeUp;
  engine::HandlerList<> onSwipeDown;
  bool inputInProgress = false;
  engine::RoutineHandle onInputRoutine;
  engine::RoutineHandle swipeTimerRoutine;
  bool swipeAllowed = false;
};

}  // namespace korva
