#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace stonewall {

// Keeps an object on top of another: its world position follows the target's,
// its rotation and scale stay its own.
class SnapPositionToTransform : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  // After the target has moved in Update.
  void LateUpdate() override;

  engine::GameObject* Target() const { return _target.Get(); }

 private:
  engine::Ref<engine::GameObject> _target;
};

}  // namespace stonewall
