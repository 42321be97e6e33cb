#pragma once
#include "platform/camera/CameraFramingTransposer.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace stonewall {

// Lets a virtual camera breathe: swings its framing distance slowly to and fro
// around the distance it had on the first frame.
class CameraSwing : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::VirtualCamera> _vcam;
  float _speed = 0.0f;      // radians per second of game time
  float _amplitude = 0.0f;  // world units
  engine::Ref<engine::CameraFramingTransposer> _transposer;
  float _startValue = 0.0f;
};

}  // namespace stonewall
