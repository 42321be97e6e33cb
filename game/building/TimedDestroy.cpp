/*
 * Removes its own game object after a set number of seconds.
 */
#include "game/building/TimedDestroy.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(TimedDestroy)

void TimedDestroy::Visit(engine::FieldVisitor& visitor) { visitor.Field("_lifetime", _lifetime); }

void TimedDestroy::Start() { StartCoroutine(DestroyRoutine()); }

engine::Routine TimedDestroy::DestroyRoutine() {
  co_await engine::WaitSeconds{_lifetime};
  // The whole object goes, with its other components, not just this one.
  engine::Destroy(&gameObject());
}

}  // namespace stonewall
