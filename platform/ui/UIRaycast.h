#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/RaycastResult.h"

namespace engine {

class CanvasRegistry;

// Appends every graphic that catches pointers under a screen point to `hits`,
// nearest (topmost) first: screen-space canvases from the front one back, then
// world-space canvases from near to far; within a canvas, what draws later first.
// Graphics below a canvas group that does not block raycasts are not hit.
void RaycastUI(CanvasRegistry& registry, glm::vec2 screenSize, glm::vec2 screen, std::vector<RaycastResult>& hits);

}  // namespace engine
