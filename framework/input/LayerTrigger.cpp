/*
 * Filters trigger enter and exit calls by the other object's layer before passing them to
 * subscribers. The mask is read on each call, so changing layers while a collider is inside can
 * report its enter without its exit, or the reverse.
 */
#include "framework/input/LayerTrigger.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(LayerTrigger);

void LayerTrigger::Visit(engine::FieldVisitor& visitor) { visitor.Field("layers", layers); }

void LayerTrigger::OnTriggerEnter(engine::Collider& other) {
  if (engine::Layers::InMask(other.gameObject().layer(), layers) && !onTriggerEnter.Empty()) {
    onTriggerEnter.Invoke(other);
  }
}

void LayerTrigger::OnTriggerExit(engine::Collider& other) {
  if (engine::Layers::InMask(other.gameObject().layer(), layers) && !onTriggerExit.Empty()) {
    onTriggerExit.Invoke(other);
  }
}

}  // namespace korva
