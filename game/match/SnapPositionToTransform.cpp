/*
 * Copies the target's world position in every LateUpdate; while the reference yields no target,
 * the object is left where it is.
 */
#include "game/match/SnapPositionToTransform.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(SnapPositionToTransform)

void SnapPositionToTransform::Visit(engine::FieldVisitor& visitor) { visitor.Field("_target", _target); }

void SnapPositionToTransform::LateUpdate() {
  if (engine::GameObject* target = _target.Get()) transform().SetPosition(target->transform().position());
}

}  // namespace stonewall
