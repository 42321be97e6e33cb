/*
 * Adds a small turn to the local rotation every frame, in proportion to the frame's duration;
 * Update does nothing until Start has fetched the transform.
 */
#include "game/match/ObjectRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ObjectRotator)

void ObjectRotator::Visit(engine::FieldVisitor& visitor) { visitor.Field("speed", speed); }

void ObjectRotator::Start() { _transform = &transform(); }

void ObjectRotator::Update() {
  if (!_transform) return;
  const float degrees = speed * engine::Time::deltaTime;
  // Multiplied on the right, the turn is about the object's own axis.
  _transform->SetLocalRotation(_transform->localRotation() *
                               glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace stonewall
