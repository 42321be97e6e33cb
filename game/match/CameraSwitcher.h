#pragma once
#include <vector>

#include "game/match/CameraTypeBind.h"
#include "platform/core/Component.h"

namespace engine {
class Transform;
}

namespace stonewall {

// Knows the level's virtual cameras by role and makes one of them live by priority.
class CameraSwitcher : public engine::Behaviour {
 public:
  std::vector<CameraTypeBind> CameraTypeBinds;

  void Visit(engine::FieldVisitor& visitor) override;

  // The first bind of that role gets priority 1, every other bind 0; nothing
  // changes when no bind has that role.
  void SwitchCamera(CameraType type);
  // The first Follow bind's camera follows `target`.
  void SetFollowTarget(engine::Transform& target);

 private:
  CameraTypeBind* GetCameraTypeBind(CameraType type);
};

}  // namespace stonewall
