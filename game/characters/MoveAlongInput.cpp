/*
 * Moves a rigid body by the joystick in the physics step, at a speed that grows with how far the
 * stick is pushed.
 */
#include "game/characters/MoveAlongInput.h"

#include <glm/glm.hpp>

#include "game/characters/JoystickDirection.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(MoveAlongInput)

void MoveAlongInput::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("Speed", Speed);
  visitor.Field("_rb", _rb);
}

void MoveAlongInput::FixedUpdate() {
  if (!isMovingAllowed) return;
  engine::Rigidbody* rb = _rb.Get();
  if (!rb) return;
  glm::vec2 stick(0.0f);
  TryGetJoystickDirection(stick);
  const float length = glm::length(stick);
  // Only longer inputs are shortened: (1, 1) becomes about (0.71, 0.71), so diagonals are no
  // faster, while (0.3, 0.4) keeps its length of 0.5 and walks at half Speed.
  if (length > 1.0f) stick /= length;
  const glm::vec3 move(stick.x, 0.0f, stick.y);
  const glm::quat rotation = move != glm::vec3(0.0f) ? engine::LookRotation(move) : rb->rotation();
  rb->MovePosition(rb->position() + move * (Speed * engine::Time::fixedDeltaTime));
  rb->MoveRotation(rotation);
}

}  // namespace stonewall
