/*
 * Passes scripted pointer events straight to one EventSystem, which also answers where a pressed
 * pointer is and whether it is down.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/ui/EventSystem.h"

namespace engine {

// The event system is looked up once, here, so it must outlive this object.
ScriptedInput::ScriptedInput() : events_(&EventSystem::Current()) {}

void ScriptedInput::Down(int pointerId, glm::vec2 position) {
  events_->Pointer(PointerPhase::Down, pointerId, position);
}

void ScriptedInput::Move(int pointerId, glm::vec2 position) {
  events_->Pointer(PointerPhase::Move, pointerId, position);
}

void ScriptedInput::Up(int pointerId, glm::vec2 position) { events_->Pointer(PointerPhase::Up, pointerId, position); }

void ScriptedInput::Up(int pointerId) {
  // A pointer that is not pressed has no position to lift from, so nothing is sent.
  if (const PointerEventData* pointer = events_->PressedPointer(pointerId)) Up(pointerId, pointer->position);
}

void ScriptedInput::Tap(glm::vec2 position, int pointerId) {
  Down(pointerId, position);
  Up(pointerId, position);
}

bool ScriptedInput::IsDown(int pointerId) const { return events_->IsPointerDown(pointerId); }

}  // namespace engine
