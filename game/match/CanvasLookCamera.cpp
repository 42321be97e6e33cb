/*
 * Keeps a world-space label turned to the camera by recomputing its rotation in each LateUpdate,
 * or at once through Face.
 */
#include "game/match/CanvasLookCamera.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/render/Camera.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CanvasLookCamera)

void CanvasLookCamera::Visit(engine::FieldVisitor& visitor) { visitor.Field("_camTransform", _camTransform); }

void CanvasLookCamera::Start() {
  if (_camTransform) return;
  if (engine::Camera* main = engine::Camera::main()) _camTransform.Reset(&main->gameObject());
}

void CanvasLookCamera::LateUpdate() { Face(); }

void CanvasLookCamera::Face() {
  engine::GameObject* camera = _camTransform.Get();
  if (!camera) return;
  // Runs from camera to label: a camera at (0, 0, -10) and a label at the origin give (0, 0, 10).
  const glm::vec3 direction = transform().position() - camera->transform().position();
  transform().SetRotation(engine::LookRotation(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace stonewall
