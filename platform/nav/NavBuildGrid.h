#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/nav/NavBuildInput.h"

namespace engine {

// What every navigation backend checks and derives before voxelising (internal
// to platform/nav).
// Empty when the input can make a mesh, else what is wrong with it.
std::string CheckNavBuildInput(const NavBuildInput& input);
// The voxel grid's corners: the input's bounds, vertically everything given plus
// an agent's height, with the main floor (the largest flat walkable triangle's
// top) on a cell boundary so the mesh lies on that floor, not a cell above.
void NavGridBounds(const NavBuildInput& input, glm::vec3& lo, glm::vec3& hi);

}  // namespace engine
