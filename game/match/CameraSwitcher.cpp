/*
 * Selects one of the level's virtual cameras by role through priorities, and gives the follow
 * camera its target. Both operations look the role up with GetCameraTypeBind and do nothing when
 * it is absent.
 */
#include "game/match/CameraSwitcher.h"

#include "platform/content/ComponentRegistry.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(CameraSwitcher)

void CameraSwitcher::Visit(engine::FieldVisitor& visitor) { visitor.Field("CameraTypeBinds", CameraTypeBinds); }

// The result points into CameraTypeBinds, so it must not be held across a change to that vector.
CameraTypeBind* CameraSwitcher::GetCameraTypeBind(CameraType type) {
  for (CameraTypeBind& bind : CameraTypeBinds) {
    if (bind.Type == type) return &bind;
  }
  return nullptr;
}

void CameraSwitcher::SwitchCamera(CameraType type) {
  const CameraTypeBind* chosen = GetCameraTypeBind(type);
  if (!chosen) return;
  // The virtual camera system shows the highest priority, blending as the brain is set to.
  for (CameraTypeBind& bind : CameraTypeBinds) {
    // Compared by address, not by role, so a second bind of the same role gets 0.
    if (engine::VirtualCamera* camera = bind.VCam.Get()) camera->priority = &bind == chosen ? 1 : 0;
  }
}

void CameraSwitcher::SetFollowTarget(engine::Transform& target) {
  const CameraTypeBind* bind = GetCameraTypeBind(CameraType::Follow);
  if (!bind) return;
  if (engine::VirtualCamera* camera = bind->VCam.Get()) camera->SetFollow(&target);
}

}  // namespace stonewall
