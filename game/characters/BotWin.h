#pragma once

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace stonewall {

// Turns a bot's root to face the camera along the ground; without a camera it stays as it is.
void TurnToCamera(engine::Transform& root, const engine::Camera* camera);

}  // namespace stonewall
