/*
 * Filters the engine's collision callbacks by the other object's layer and passes those that count
 * on to the subscribed handlers.
 */
#include "game/characters/CollisionDetector.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collision.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CollisionDetector)

void CollisionDetector::Visit(engine::FieldVisitor& visitor) { visitor.Field("_layerMask", _layerMask); }

bool CollisionDetector::Counts(const engine::GameObject& other) const {
  return engine::Layers::InMask(other.layer(), _layerMask);
}

void CollisionDetector::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !Counts(*collision.gameObject)) return;
  engine::GameObject& other = *collision.gameObject;
  // Both events fire for the same contact, Collision's handlers first.
  Collision.Invoke(other);
  CollisionEnter.Invoke(other);
}

void CollisionDetector::OnCollisionExit(const engine::Collision& collision) {
  // The layer is tested anew here, so an object that changed layers during the contact is judged
  // by its present one.
  if (!collision.gameObject || !Counts(*collision.gameObject)) return;
  CollisionExit.Invoke(*collision.gameObject);
}

}  // namespace stonewall
