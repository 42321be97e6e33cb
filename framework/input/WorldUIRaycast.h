#pragma once
#include "platform/ui/PointerEventData.h"

namespace korva {

// Casts a UI ray at the pointer's position and tells every world-UI receiver hit
// whose object lies on a layer of `layerMask`, nearest first; every match is told,
// not only the first. True when at least one receiver was told.
bool RaycastWorldUI(const engine::PointerEventData& eventData, int layerMask);

}  // namespace korva
