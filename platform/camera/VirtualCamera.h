#pragma once
#include "platform/camera/CameraPose.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

class CameraBody;
class CameraNoise;
class Transform;

// A camera the main camera can show. Among the enabled ones the brain shows
// the one of highest priority (ties: the one enabled last), blending over
// when that changes. Once a frame, in the cameras phase, it works out its pose:
//  - position: its body (a CameraTransposer or CameraFramingTransposer on the
//    same object) places it from the follow target; with neither it stays put;
//  - rotation: turned to the look-at target, or else its transform's own
//    rotation (as the scene sets it);
//  - then a CameraNoise on the same object shakes the result.
// Its transform carries the pose without the shake.
class VirtualCamera : public Behaviour {
 public:
  int priority = 10;
  float fieldOfView = 60.0f;  // vertical, in degrees

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  Transform* Follow() const;
  // A new target is taken up at once, undamped.
  void SetFollow(Transform* target);
  Transform* LookAt() const;
  void SetLookAt(Transform* target);

  CameraBody* Body() const;
  CameraNoise* Noise() const;

  // The pose as of the camera's last step, shake included.
  const CameraPose& State() const { return state_; }
  // The next step places the camera where its body wants it, undamped.
  void ResetDamping() { previousValid_ = false; }

  // One step of the pose; the camera system runs it once a frame for every enabled camera.
  void UpdateCameraState(float deltaTime);

 private:
  Ref<GameObject> follow_;
  Ref<GameObject> lookAt_;
  int followId_ = 0;  // the target the damping last worked from
  bool previousValid_ = false;
  CameraPose state_;
};

}  // namespace engine
