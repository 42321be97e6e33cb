/*
 * Switches components on and off and hands their coroutines to the current engine, with the
 * component as owner so that StopAllCoroutines can select them. The flags keep OnEnable and
 * OnDisable paired.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && !IsDestroyed() && gameObject_->activeInHierarchy();
}

void Component::Visit(FieldVisitor&) {}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyed()) {
    Log::Error("routines: a coroutine couldn't be started because the game object '" +
               (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
  if (handle) Engine::Current().routines().Stop(handle);
}

void Component::StopAllCoroutines() { Engine::Current().routines().StopAllOwnedBy(this); }

void Component::SetEnabledInternal(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The new value is already stored, so before waking or while the object is inactive only the
  // flag changes and no hook runs.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (value) {
    if (!onEnableCalled_) {
      // Set before the hook runs, so an OnEnable that disables its own component still gets its
      // OnDisable.
      onEnableCalled_ = true;
      OnEnable();
    }
    if (!started_) Engine::Current().QueueStart(*this);
  } else if (onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

}  // namespace engine
