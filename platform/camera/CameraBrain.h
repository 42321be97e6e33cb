#pragma once
#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

class VirtualCamera;

// Sits on the main camera and moves it to the pose of the live virtual camera
// (VirtualCameraSystem::LiveCamera), once a frame in the cameras phase. When the
// live camera changes it blends from the pose it showed last to the new
// camera's (moving) pose over defaultBlendTime seconds of game time, eased by
// defaultBlendEase; the frame in which the change is seen still shows the old
// pose. A blend time of 0 cuts, as does the first camera the brain ever shows.
// A change during a blend starts a new blend from where the camera is. With no
// virtual camera enabled the camera stays where it is.
// It writes its own transform and the field of view of a Camera on its object.
class CameraBrain : public Behaviour {
 public:
  float defaultBlendTime = 0.5f;
  Ease defaultBlendEase = Ease::InOutSine;

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  // The camera shown, or being blended to; null before the first one.
  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // What the brain last gave the camera.
  const CameraPose& CurrentPose() const { return pose_; }

  // One frame of driving the camera; the camera system runs it after every virtual camera's step.
  void UpdateCamera(float deltaTime);

 private:
  Ref<VirtualCamera> live_;
  bool hasPose_ = false;
  CameraPose pose_;
  bool blending_ = false;
  CameraPose blendFrom_;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  Ease blendEase_ = Ease::Linear;
};

}  // namespace engine
