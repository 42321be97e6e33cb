/*
 * Validates the geometry handed to a navigation build and derives the vertical extent and
 * alignment of its voxel grid. The check goes first: the grid code indexes vertices and surfaces
 * without testing them and divides by the cell height. The bounds then take in every vertex, and
 * the lower edge is shifted to suit the main floor, if there is one.
 */
#include "platform/nav/NavBuildGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The height of the main floor: the top of the largest flat walkable triangle.
// The voxel grid is aligned to it so the mesh lies on that floor, not a cell above.
bool MainFloorHeight(const NavBuildInput& input, float& height) {
  float bestArea = 0.0f;
  for (std::size_t t = 0; t < input.triangleCount(); ++t) {
    if (input.surfaces[t] != NavSurface::Walkable) continue;
    const glm::vec3& a = input.vertices[static_cast<std::size_t>(input.indices[t * 3])];
    const glm::vec3& b = input.vertices[static_cast<std::size_t>(input.indices[t * 3 + 1])];
    const glm::vec3& c = input.vertices[static_cast<std::size_t>(input.indices[t * 3 + 2])];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float area = glm::length(n);
    // The cross product's length is twice the triangle's area, which is enough for comparing
    // sizes. Its y share must be 0.99 or more, so the triangle faces up within about 8 degrees of
    // level. Zero-area triangles drop out, and on a tie the earlier triangle stays.
    if (area <= 0.0f || n.y < 0.99f * area || area <= bestArea) continue;
    bestArea = area;
    height = std::max({a.y, b.y, c.y});
  }
  return bestArea > 0.0f;
}

}  // namespace

std::string CheckNavBuildInput(const NavBuildInput& input) {
  if (input.indices.empty() || input.indices.size() % 3 != 0) return "no triangles";
  if (input.surfaces.size() != input.triangleCount()) return "one surface kind per triangle is needed";
  for (int index : input.indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= input.vertices.size()) return "a triangle index is out of range";
  }
  for (const NavBuildInput::SolidVolume& solid : input.solids) {
    if (solid.footprint.size() < 3) return "a solid volume needs a footprint of three corners or more";
  }
  // Written as negated comparisons so that NaN fails too.
  if (!(input.boundsMax.x > input.boundsMin.x) || !(input.boundsMax.z > input.boundsMin.z)) return "empty bounds";
  const NavBuildSettings& s = input.settings;
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || s.tileSize < 8 || s.tileSize > 240) return "bad cell or tile size";
  if (!(s.agentHeight > 0.0f) || s.agentRadius < 0.0f || s.agentMaxClimb < 0.0f) return "bad agent size";
  return {};
}

void NavGridBounds(const NavBuildInput& input, glm::vec3& lo, glm::vec3& hi) {
  const NavBuildSettings& s = input.settings;
  const float ch = s.cellHeight;
  lo = input.boundsMin;
  hi = input.boundsMax;
  for (const glm::vec3& v : input.vertices) {
    lo.y = std::min(lo.y, v.y);
    hi.y = std::max(hi.y, v.y);
  }
  hi.y += s.agentHeight;
  float floorY = 0.0f;
  if (MainFloorHeight(input, floorY) && floorY >= lo.y) {
    // With ch 0.1, lo.y -0.25 and the floor at 0, this gives ceil(2.5) + 1 = 4 cells and lo.y =
    // -0.399. The floor is then 3.99 cells up, and rounding up yields 4, not 5. The extra cell
    // keeps lo.y from rising above the geometry through the 0.01 shift.
    const float cells = std::ceil((floorY - lo.y) / ch) + 1.0f;
    lo.y = floorY - cells * ch + 0.01f * ch;
  }
}

}  // namespace engine
