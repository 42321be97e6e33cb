/*
 * Turns pointer events into handler calls on UI objects. A press casts a ray, picks the objects
 * that will take the press, the drags and the click, and stores them in pressed_ under the
 * pointer's id. Moves and the release look that entry up again, so they reach the stored objects
 * instead of whatever lies under the pointer by then. Handlers get a copy of the entry, since they
 * may call back in and change pressed_.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/UIFrame.h"
#include "platform/ui/UIRaycast.h"

namespace engine {
namespace {

// Handler interfaces are separate from Component, so a dynamic_cast finds them. Disabled
// components do not count, which lets the search in FindHandler go on to the parent.
template <typename Handler>
bool HasHandler(const GameObject& object) {
  for (const auto& component : object.components()) {
    if (!component->IsDestroyed() && component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
      return true;
    }
  }
  return false;
}

// The object itself or its nearest ancestor with a handler of that kind.
template <typename Handler>
GameObject* FindHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent()) {
    if (HasHandler<Handler>(*o)) return o;
  }
  return nullptr;
}

// Calls every enabled handler of that kind on the object. A handler may deactivate
// the object or add components: each one is checked just before its call.
template <typename Handler, typename Call>
void Execute(const Ref<GameObject>& target, Call&& call) {
  // The object and its component count are read afresh on each pass, because the previous call may
  // have destroyed the object or changed its list. A component appended by a handler is therefore
  // reached too.
  for (std::size_t i = 0;; ++i) {
    GameObject* object = target.Get();
    if (!object || i >= object->components().size()) return;
    Component* component = object->components()[i].get();
    if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
  }
}

}  // namespace

EventSystem& EventSystem::Current() { return Engine::Current().Module<EventSystem>(); }

void EventSystem::Pointer(PointerPhase phase, int pointerId, glm::vec2 screenPosition, int button) {
  switch (phase) {
    case PointerPhase::Down:
      // A press of a pointer still down (a lost release) ends the earlier one first.
      if (Find(pointerId)) Release(pointerId, screenPosition);
      Press(pointerId, screenPosition, button);
      return;
    case PointerPhase::Move:
      if (PointerEventData* pointer = Find(pointerId)) Move(*pointer, screenPosition);
      return;
    case PointerPhase::Up:
      if (Find(pointerId)) Release(pointerId, screenPosition);
      return;
  }
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) {
  results.clear();
  RaycastUI(Engine::Current().Module<CanvasRegistry>(), UIScreenSize(), screenPosition, results);
}

// Overwrites hits_, the buffer shared by presses and releases, so no reference into it may be kept
// across a call.
GameObject* EventSystem::Topmost(glm::vec2 position) {
  RaycastAll(position, hits_);
  return hits_.empty() ? nullptr : hits_.front().gameObject;
}

void EventSystem::Press(int pointerId, glm::vec2 position, int button) {
  PointerEventData pointer;
  pointer.pointerId = pointerId;
  pointer.button = button;
  pointer.position = position;
  pointer.pressPosition = position;
  GameObject* top = Topmost(position);
  GameObject* down = FindHandler<IPointerDownHandler>(top);
  pointer.pointerPressRaycast = top;
  pointer.pointerClick = FindHandler<IPointerClickHandler>(top);
  pointer.pointerDrag = FindHandler<IDragHandler>(top);
  // Without a down handler the click object counts as pressed, so it still gets OnPointerUp. For a
  // plain label inside a clickable button, both pointerPress and pointerClick are the button.
  pointer.pointerPress = down ? down : pointer.pointerClick.Get();
  // Stored before the handlers run, so that IsPointerDown is already true inside OnPointerDown.
  // They are passed the local copy, as a nested press could reallocate pressed_.
  pressed_.push_back(pointer);
  if (down) {
    Execute<IPointerDownHandler>(pointer.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
  }
}

void EventSystem::Move(PointerEventData& state, glm::vec2 position) {
  if (position == state.position) return;
  // The delta is the step since the last move, not since the press: from (100, 200) to (103, 196)
  // it is (3, -4). It is updated even when nothing takes drags, so the release measures from the
  // latest position.
  state.delta = position - state.position;
  state.position = position;
  if (!state.pointerDrag) return;
  const PointerEventData pointer = state;  // handlers may press or release other pointers
  Execute<IDragHandler>(pointer.pointerDrag, [&](IDragHandler& h) { h.OnDrag(pointer); });
}

// The pointer must be in pressed_, as the iterator is used unchecked; Pointer tests this with Find
// first.
void EventSystem::Release(int pointerId, glm::vec2 position) {
  auto it = std::find_if(pressed_.begin(), pressed_.end(),
                         [&](const PointerEventData& p) { return p.pointerId == pointerId; });
  PointerEventData pointer = *it;
  // Erased before any handler runs: inside OnPointerUp and OnPointerClick the pointer already
  // reads as not down, and a handler may press it again.
  pressed_.erase(it);
  pointer.delta = position - pointer.position;
  pointer.position = position;
  Execute<IPointerUpHandler>(pointer.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
  if (!pointer.pointerClick) return;
  // Cast after the up handlers, so it sees what they changed. Both ends are compared by click
  // object, not by graphic: pressing a button's label and releasing on its icon still clicks the
  // button.
  GameObject* over = FindHandler<IPointerClickHandler>(Topmost(position));
  if (over && over == pointer.pointerClick.Get()) {
    Execute<IPointerClickHandler>(pointer.pointerClick, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
  }
}

// The result points into pressed_ and holds until an entry is added or removed.
PointerEventData* EventSystem::Find(int pointerId) {
  for (PointerEventData& p : pressed_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

const PointerEventData* EventSystem::Find(int pointerId) const {
  for (const PointerEventData& p : pressed_) {
    if (p.pointerId == pointerId) return &p;
  }
  return nullptr;
}

}  // namespace engine
