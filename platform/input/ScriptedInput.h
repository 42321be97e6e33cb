#pragma once
#include <glm/glm.hpp>

namespace engine {

class EventSystem;

// Pointer events from a script (tests, the autopilot) at screen positions, in
// pixels from the lower-left corner. They enter the UI event system through the
// same entry as the devices' events and reach the handlers within the call.
class ScriptedInput {
 public:
  // The current engine's event system.
  ScriptedInput();
  explicit ScriptedInput(EventSystem& events) : events_(&events) {}

  void Down(int pointerId, glm::vec2 position);
  void Move(int pointerId, glm::vec2 position);
  void Up(int pointerId, glm::vec2 position);
  // Lifts the pointer where it last was.
  void Up(int pointerId);
  // Down and up at one place.
  void Tap(glm::vec2 position, int pointerId = 0);

  bool IsDown(int pointerId) const;

 private:
  EventSystem* events_;
};

}  // namespace engine
