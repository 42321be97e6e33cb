#pragma once
#include "framework/input/IWorldUIRayReceiver.h"
#include "platform/core/Component.h"

namespace korva {

// The one world-UI receiver: it notes in the debug log that a ray reached it.
class WorldUIRayReceiver : public engine::Component, public IWorldUIRayReceiver {
 public:
  void Receive() override;
};

}  // namespace korva
