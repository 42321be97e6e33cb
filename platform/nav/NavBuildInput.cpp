/*
 * Collects world-space triangles and solid prisms as the input of a navigation mesh build.
 * Vertices are only appended, so indices handed out earlier stay good, and one surface kind is
 * pushed with every three indices to keep the two lists in step. Obstacle boxes also leave a
 * convex footprint with a height range. The bounds are fitted last, once the geometry is in.
 */
#include "platform/nav/NavBuildInput.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Positive when o, a, b turn counter-clockwise in the plane of the two coordinates, zero when they
// lie on one line.
float Cross(const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Counter-clockwise convex hull (monotone chain).
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
  // The chain needs its points ordered by x, then y. At least one point is required; AddBox passes
  // eight.
  std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  std::vector<glm::vec2> hull(points.size() * 2);
  std::size_t k = 0;
  for (const glm::vec2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // The way back starts at the last point but one, since the last is already on the hull. `lower`
  // keeps this pass from popping points of the first chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The second pass ends on the starting point again, so that repeat is cut off.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

void NavBuildInput::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavSurface surface) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
  surfaces.push_back(surface);
}

void NavBuildInput::AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size,
                           NavSurface surface) {
  const glm::vec3 h = size * 0.5f;
  const int base = static_cast<int>(vertices.size());
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the sides: corner 5 (binary 101) is +x, -y, +z. kFaces relies on this
    // numbering.
    const glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    corners[static_cast<std::size_t>(i)] = glm::vec3(localToWorld * glm::vec4(local, 1.0f));
    vertices.push_back(corners[static_cast<std::size_t>(i)]);
  }
  // Recast judges slope from the winding: the top face must turn up, the bottom down.
  static constexpr int kFaces[12][3] = {
      {2, 6, 7}, {2, 7, 3},  // top (+y)
      {0, 1, 5}, {0, 5, 4},  // bottom (-y)
      {0, 4, 6}, {0, 6, 2},  // -x
      {1, 3, 7}, {1, 7, 5},  // +x
      {0, 2, 3}, {0, 3, 1},  // -z
      {4, 5, 7}, {4, 7, 6},  // +z
  };
  for (std::size_t f = 0; f < 12; ++f) {
    if (surface == NavSurface::Walkable && (f == 2 || f == 3)) continue;  // the bottom face
    indices.insert(indices.end(), {base + kFaces[f][0], base + kFaces[f][1], base + kFaces[f][2]});
    surfaces.push_back(surface);
  }
  if (surface != NavSurface::Obstacle) return;
  SolidVolume solid;
  std::vector<glm::vec2> footprint;
  // The prism encloses the box as placed, so a tilted box gets a range taller than its own
  // thickness.
  solid.minY = solid.maxY = corners[0].y;
  for (const glm::vec3& c : corners) {
    footprint.emplace_back(c.x, c.z);
    solid.minY = std::min(solid.minY, c.y);
    solid.maxY = std::max(solid.maxY, c.y);
  }
  solid.footprint = ConvexHull(std::move(footprint));
  // A box that is flat seen from above gives fewer than three corners. CheckNavBuildInput refuses
  // such a footprint, so only its triangles are kept.
  if (solid.footprint.size() >= 3) solids.push_back(std::move(solid));
}

void NavBuildInput::FitBoundsToGeometry() {
  if (vertices.empty()) return;
  glm::vec3 lo = vertices.front();
  glm::vec3 hi = vertices.front();
  for (const glm::vec3& v : vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // Unset bounds are replaced, not grown, or the region would always take in the origin.
  if (boundsMin == boundsMax) {
    boundsMin = lo;
    boundsMax = hi;
  } else {
    boundsMin = glm::min(boundsMin, lo);
    boundsMax = glm::max(boundsMax, hi);
  }
}

}  // namespace engine
