/*
 * Raises gesture events from pointer calls, with two coroutines running beside them: one raises
 * the per-frame input while inputInProgress holds, the other closes the swipe window after
 * swipeTime. A press records the start, raises input start and restarts both. Drags add to delta.
 * The release raises input stop, then tests delta for a swipe, casts the world-UI ray if there was
 * none, and clears the movement last because those steps read it.
 */
#include "framework/input/InputManager.h"

#include <cmath>

#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "framework/input/WorldUIRaycast.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(InputManager);

namespace {
// The length of the current frame. Pointer events arrive in the frame's input
// phase, before deltaTime is written for it; the frame's own length is known then.
float FrameTime() { return engine::Time::unscaledDeltaTime; }
}  // namespace

void InputManager::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("worldUILayer", worldUILayer);
  visitor.Field("swipeThreshold", swipeThreshold);
  visitor.Field("swipeTime", swipeTime);
}

void InputManager::OnPointerDown(const engine::PointerEventData& eventData) {
  inputInProgress = true;
  startInputPosition = eventData.position;
  DragStep(eventData);
  InvokeOnInputStart();

  // Both old coroutines stop before new ones start. Otherwise a quick release and press could
  // leave the earlier loop alive, raising OnInput twice a frame, and the earlier timer could close
  // the new swipe window too soon.
  StopCoroutine(onInputRoutine);
  onInputRoutine = StartCoroutine(OnInputRoutine());
  StopCoroutine(swipeTimerRoutine);
  swipeTimerRoutine = StartCoroutine(SwipeTimerRoutine());
}

void InputManager::OnDrag(const engine::PointerEventData& eventData) { DragStep(eventData); }

void InputManager::DragStep(const engine::PointerEventData& eventData) {
  currentInputPosition = eventData.position;
  instantDelta = eventData.delta;
  // A signed sum, not a path length: a drag out and back cancels to near zero and is no swipe.
  delta += eventData.delta;
}

void InputManager::OnPointerUp(const engine::PointerEventData& eventData) {
  inputInProgress = false;
  stopInputPosition = eventData.position;
  // Delta and CurrentInputPosition still describe the gesture for the stop handlers.
  InvokeOnInputStop();
  if (!CheckSwipe()) RaycastWorldUI(eventData, worldUILayer);
  delta = glm::vec2(0.0f);
  instantDelta = glm::vec2(0.0f);
  currentInputPosition = glm::vec2(0.0f);
}

bool InputManager::CheckSwipe() {
  if (!swipeAllowed) return false;
  if (glm::length(delta) < swipeThreshold) return false;
  // The larger component picks the axis: a delta of (30, -40) has length 50, passes a threshold of
  // 1 and, as 40 exceeds 30, raises swipe down.
  if (std::abs(delta.x) > std::abs(delta.y)) {
    if (delta.x > 0.0f) {
      InvokeOnSwipeRight();
    } else {
      InvokeOnSwipeLeft();
    }
  } else if (delta.y > 0.0f) {  // equal magnitudes count as vertical
    InvokeOnSwipeUp();
  } else {
    InvokeOnSwipeDown();
  }
  return true;
}

engine::Routine InputManager::OnInputRoutine() {
  while (inputInProgress) {
    InvokeOnInput();
    co_await engine::NextFrame{};
  }
}

engine::Routine InputManager::SwipeTimerRoutine() {
  float timer = 0.0f;
  swipeAllowed = true;
  // With a swipeTime of 1 and frames of 0.25 seconds, the window closes after four waits. A
  // release does not end the timer.
  while (timer < swipeTime) {
    timer += FrameTime();
    co_await engine::NextFrame{};
  }
  swipeAllowed = false;
}

void InputManager::Raise(const engine::HandlerList<>& handlers, const char* busEvent) {
  handlers.Invoke();
  KorvaFW::CallbackSystem()->Invoke(busEvent, nullptr);
}

void InputManager::InvokeOnInputStart() { Raise(onStartInput, CallbackKeys::OnInputStart); }
void InputManager::InvokeOnInputStop() { Raise(onStopInput, CallbackKeys::OnInputStop); }
void InputManager::InvokeOnInput() { Raise(onInput, CallbackKeys::OnInput); }
void InputManager::InvokeOnSwipeRight() { Raise(onSwipeRight, CallbackKeys::OnSwipeRight); }
void InputManager::InvokeOnSwipeLeft() { Raise(onSwipeLeft, CallbackKeys::OnSwipeLeft); }
void InputManager::InvokeOnSwipeUp() { Raise(onSwipeUp, CallbackKeys::OnSwipeUp); }
void InputManager::InvokeOnSwipeDown() { Raise(onSwipeDown, CallbackKeys::OnSwipeDown); }

}  // namespace korva
