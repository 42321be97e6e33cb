/*
 * Works out one virtual camera's pose per step from its targets, body and noise. OnEnable fills
 * `state_` from the transform and registers with VirtualCameraSystem, which then calls
 * UpdateCameraState. The unshaken pose goes back into the transform, where the next step picks it
 * up, and the shaken copy stays in `state_` for the brain.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraBody.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCameraSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VirtualCamera)

void VirtualCamera::Visit(FieldVisitor& visitor) {
  visitor.Field("priority", priority);
  visitor.Field("fieldOfView", fieldOfView);
  visitor.Field("follow", follow_);
  visitor.Field("lookAt", lookAt_);
}

void VirtualCamera::OnEnable() {
  previousValid_ = false;
  state_ = {transform().position(), transform().rotation(), fieldOfView};
  VirtualCameraSystem::Current().Add(*this);
}

void VirtualCamera::OnDisable() {
  if (!Engine::HasCurrent()) return;
  if (auto* system = Engine::Current().FindModule<VirtualCameraSystem>()) system->Remove(*this);
}

Transform* VirtualCamera::Follow() const {
  GameObject* target = follow_.Get();
  return target ? &target->transform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) { follow_.Reset(target ? &target->gameObject() : nullptr); }

Transform* VirtualCamera::LookAt() const {
  GameObject* target = lookAt_.Get();
  return target ? &target->transform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) { lookAt_.Reset(target ? &target->gameObject() : nullptr); }

CameraBody* VirtualCamera::Body() const { return gameObject().GetComponent<CameraBody>(); }

CameraNoise* VirtualCamera::Noise() const { return gameObject().GetComponent<CameraNoise>(); }

void VirtualCamera::UpdateCameraState(float deltaTime) {
  Transform& self = transform();
  const Transform* target = Follow();
  const int targetId = target ? target->gameObject().GetInstanceID() : 0;
  // Comparing ids on each step catches a new target however it was set; 0 stands for none.
  if (targetId != followId_) {
    followId_ = targetId;
    previousValid_ = false;
  }

  glm::vec3 position = self.position();
  glm::quat rotation = self.rotation();
  if (const CameraBody* body = target ? Body() : nullptr) {
    // The body gets the rotation from before this step's aiming, which has to wait for the final
    // position.
    const glm::vec3 desired = body->DesiredPosition(*target, rotation);
    // With damping 1, a gap of 10 units shrinks to about 1 in a 0.5 s step.
    position = previousValid_ ? body->Damp(position, desired, deltaTime) : desired;
  }
  if (const Transform* aim = LookAt()) {
    const glm::vec3 toward = aim->position() - position;
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (glm::dot(toward, toward) > 1e-12f) rotation = LookRotation(toward);
  }
  self.SetPositionAndRotation(position, rotation);
  previousValid_ = true;

  state_ = {position, rotation, fieldOfView};
  // Shaking the transform instead would feed the noise into the next step's damping.
  if (CameraNoise* noise = Noise()) noise->Apply(state_, deltaTime);
}

}  // namespace engine
