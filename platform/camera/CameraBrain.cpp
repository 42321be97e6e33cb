/*
 * Moves the main camera to the live virtual camera's pose, with a timed blend whenever the live
 * camera changes. OnEnable clears the blend state and registers with VirtualCameraSystem, whose
 * step then calls UpdateCamera. `pose_` lasts from frame to frame, because the next blend starts
 * from it.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CameraBrain)

namespace {
// Frame times summed in floats fall a hair short of the blend time.
constexpr float kBlendEndTolerance = 1e-5f;
}  // namespace

void CameraBrain::Visit(FieldVisitor& visitor) {
  visitor.Field("defaultBlendTime", defaultBlendTime);
  visitor.Field("defaultBlendEase", defaultBlendEase);
}

void CameraBrain::OnEnable() {
  live_.Reset();
  hasPose_ = false;
  blending_ = false;
  VirtualCameraSystem::Current().Add(*this);
}

void CameraBrain::OnDisable() {
  // The system is only looked up here, since Current() would create it on first use.
  if (!Engine::HasCurrent()) return;
  if (auto* system = Engine::Current().FindModule<VirtualCameraSystem>()) system->Remove(*this);
}

void CameraBrain::UpdateCamera(float deltaTime) {
  VirtualCamera* live = VirtualCameraSystem::Current().LiveCamera();
  if (!live) {
    // `pose_` and `hasPose_` are kept, so the next camera to appear is blended to from the last
    // pose shown.
    live_.Reset();
    blending_ = false;
    return;
  }
  if (live != live_.Get()) {
    live_.Reset(live);
    blending_ = hasPose_ && defaultBlendTime > 0.0f;
    blendFrom_ = pose_;
    blendElapsed_ = 0.0f;
    // Duration and ease are copied, so changing the defaults leaves a running blend alone.
    blendDuration_ = defaultBlendTime;
    blendEase_ = defaultBlendEase;
  } else if (blending_) {
    blendElapsed_ += deltaTime;
    if (blendElapsed_ + kBlendEndTolerance >= blendDuration_) blending_ = false;
  }

  pose_ = blending_ ? BlendPoses(blendFrom_, live->State(), EaseValue(blendEase_, blendElapsed_ / blendDuration_))
                    : live->State();
  hasPose_ = true;

  transform().SetPositionAndRotation(pose_.position, pose_.rotation);
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = pose_.fieldOfView;
}

}  // namespace engine
