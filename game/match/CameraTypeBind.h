#pragma once
#include "game/match/CameraType.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Ref.h"

namespace stonewall {

// One virtual camera of the level scene and the role it plays.
struct CameraTypeBind {
  CameraType Type = CameraType::StartScreen;
  engine::Ref<engine::VirtualCamera> VCam;

  void Visit(engine::FieldVisitor& visitor) {
    visitor.Field("Type", Type);
    visitor.Field("VCam", VCam);
  }
};

}  // namespace stonewall
