#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace stonewall {

// Turns a world-space label so that its front faces the camera from any side:
// its forward axis points along the line from the camera to it, world up as up.
class CanvasLookCamera : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  // Takes the main camera unless a camera was set.
  void Start() override;
  // After everybody has moved in Update.
  void LateUpdate() override;
  // Turns it now (what each LateUpdate does), for a caller that measures the label
  // and cannot know whether this label's turn has come yet this frame.
  void Face();

  engine::GameObject* CamTransform() const { return _camTransform.Get(); }

 private:
  engine::Ref<engine::GameObject> _camTransform;
};

}  // namespace stonewall
