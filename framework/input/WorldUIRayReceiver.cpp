/*
 * Writes one fixed log line for each ray passed to it, keeping no state.
 */
#include "framework/input/WorldUIRayReceiver.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(WorldUIRayReceiver);

void WorldUIRayReceiver::Receive() { engine::Log::Info("Ray received"); }

}  // namespace korva
