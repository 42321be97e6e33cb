#include "platform/input/VirtualStick.h"

#include "platform/core/Engine.h"
#include "platform/input/PointerIds.h"
#include "platform/ui/EventSystem.h"

namespace engine {

IStickTarget* VirtualStick::FindTarget() {
  return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<IStickTarget>() : nullptr;
}

void VirtualStick::Steer(EventSystem& events, bool held, glm::vec2 direction) {
  if (!held) {
    Release(events);
    return;
  }
  // The stick went away (or was lifted by someone else) while steered.
  if (pressed_ && (!target_ || !events.IsPointerDown(PointerIds::Stick))) pressed_ = false;
  IStickTarget* target = pressed_ ? target_.Get() : FindTarget();
  glm::vec2 centre, reach;
  if (!target || !target->StickScreenArea(centre, reach)) {
    Release(events);
    return;
  }
  if (!pressed_) {
    target_.Reset(target);
    pressed_ = true;
    position_ = centre;
    events.Pointer(PointerPhase::Down, PointerIds::Stick, centre);
  }
  position_ = centre + direction * reach;
  events.Pointer(PointerPhase::Move, PointerIds::Stick, position_);
}

void VirtualStick::Tap(EventSystem& events) {
  IStickTarget* target = pressed_ && target_ ? target_.Get() : FindTarget();
  glm::vec2 centre, reach;
  if (!target || !target->StickScreenArea(centre, reach)) return;
  events.Pointer(PointerPhase::Down, PointerIds::StickTap, centre);
  events.Pointer(PointerPhase::Up, PointerIds::StickTap, centre);
  // The tap's release recentred the stick; the steering pointer takes it back, as
  // a finger still holding it would by moving.
  if (pressed_ && events.IsPointerDown(PointerIds::Stick) && position_ != centre) {
    events.Pointer(PointerPhase::Move, PointerIds::Stick, centre);
    events.Pointer(PointerPhase::Move, PointerIds::Stick, position_);
  }
}

void VirtualStick::Release(EventSystem& events) {
  if (!pressed_) return;
  pressed_ = false;
  target_.Reset();
  events.Pointer(PointerPhase::Up, PointerIds::Stick, position_);
}

}  // namespace engine
