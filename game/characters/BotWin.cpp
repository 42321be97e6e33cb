#include "game/characters/BotWin.h"

#include <glm/glm.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace stonewall {

void TurnToCamera(engine::Transform& root, const engine::Camera* camera) {
  if (!camera) return;
  const glm::vec3 position = root.position();
  const glm::vec3 target = camera->transform().position();
  const glm::vec3 direction(target.x - position.x, 0.0f, target.z - position.z);
  // Straight above or below: no way along the ground to face.
  if (glm::dot(direction, direction) <= 1e-12f) return;
  root.SetRotation(engine::LookRotation(direction));
}

}  // namespace stonewall
