#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerPhase.h"
#include "platform/ui/RaycastResult.h"

namespace engine {

// Routes pointers to UI elements. A press goes to the topmost graphic under the
// pointer that catches pointers; from its object up, the first object with an
// IPointerDownHandler takes the press, the first with an IDragHandler the drags,
// the first with an IPointerClickHandler the click. The pointer stays with them
// until it is released (capture), wherever it moves: drags and the release go to
// the same elements; the click only when released over the element that would
// take a click there. Handlers are the enabled components implementing the
// interface, each called in component order. An engine module:
// Engine::Current().Module<EventSystem>(); everything runs on the main thread.
class EventSystem {
 public:
  static EventSystem& Current();

  // One event of the platform's input: screen pixels from the lower-left corner.
  // The input calls it during the frame's input phase; handlers run inside the call.
  // A move of a pointer that is not down does nothing.
  void Pointer(PointerPhase phase, int pointerId, glm::vec2 screenPosition, int button = 0);

  // Every graphic that catches pointers under a screen point, nearest (topmost)
  // first, into a buffer the caller keeps (emptied first).
  void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results);

  bool IsPointerDown(int pointerId) const { return Find(pointerId) != nullptr; }
  // The state of a pointer that is down; null otherwise.
  const PointerEventData* PressedPointer(int pointerId) const { return Find(pointerId); }
  std::size_t pressedCount() const { return pressed_.size(); }

 private:
  void Press(int pointerId, glm::vec2 position, int button);
  void Move(PointerEventData& pointer, glm::vec2 position);
  void Release(int pointerId, glm::vec2 position);
  GameObject* Topmost(glm::vec2 position);
  PointerEventData* Find(int pointerId);
  const PointerEventData* Find(int pointerId) const;

  std::vector<PointerEventData> pressed_;
  std::vector<RaycastResult> hits_;
};

}  // namespace engine
