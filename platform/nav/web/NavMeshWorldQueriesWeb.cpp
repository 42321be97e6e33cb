// The world's queries on Detour compiled to WebAssembly (the browser build).
#include <algorithm>
#include <cmath>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/web/RecastBridge.h"

namespace engine {
namespace {

// Caps both the polygons and the corners of a path, and sizes the stack buffers: 1 KB of
// references and 3 KB of corners.
constexpr int kMaxPathPolygons = 256;

// Keeps NaN and infinity from reaching the bridge's search.
bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::uintptr_t Key(const NavMeshData& data) { return reinterpret_cast<std::uintptr_t>(&data); }

}  // namespace

// On failure `polygon` is 0 and `nearest` keeps its old value.
bool NavMeshWorld::FindNearest(const glm::vec3& point, const glm::vec3& extents, int areaMask,
                               std::uint32_t& polygon, glm::vec3& nearest) {
  polygon = 0;
  if (!data_ || !IsFinite(point) || !IsFinite(extents)) return false;
  float n[3];
  const std::uint32_t ref = swnav_find_nearest(Key(*data_), &point.x, &extents.x, areaMask, n);
  if (!ref) return false;
  polygon = ref;
  nearest = {n[0], n[1], n[2]};
  return true;
}

// Snaps the target to the mesh, searches for a polygon corridor, then pulls a straight line of
// corners through it. The start is not snapped, so the caller supplies its polygon. The path is
// cleared first and filled only once both searches succeed. `targetOnMesh` is written as soon as
// the snap works, even if no path is found.
NavMeshPathStatus NavMeshWorld::FindPathFrom(std::uint32_t startPolygon, const glm::vec3& start,
                                             const glm::vec3& target, int areaMask, NavMeshPath& path,
                                             glm::vec3* targetOnMesh) {
  path.Clear();
  std::uint32_t endRef = 0;
  glm::vec3 endPos;
  if (!data_ || !startPolygon || !FindNearest(target, queryExtents, areaMask, endRef, endPos)) {
    return NavMeshPathStatus::PathInvalid;
  }
  if (targetOnMesh) *targetOnMesh = endPos;
  std::uint32_t polys[kMaxPathPolygons];
  const int count = swnav_find_path(Key(*data_), startPolygon, endRef, &start.x, &endPos.x, areaMask, polys,
                                    kMaxPathPolygons);
  if (count == 0) return NavMeshPathStatus::PathInvalid;
  // A search that could not reach the target ends on the polygon nearest to it.
  const bool partial = polys[count - 1] != endRef;
  glm::vec3 goal = endPos;
  // A partial path must end inside its corridor, so the goal moves to the last polygon. With
  // polygons 7, 9, 12 and an end on 20, it becomes the point of 12 closest to the target.
  if (partial) swnav_closest_point_on_poly(Key(*data_), polys[count - 1], &endPos.x, &goal.x);
  float corners[kMaxPathPolygons * 3];
  const int cornerCount =
      swnav_straight_path(Key(*data_), &start.x, &goal.x, polys, count, corners, nullptr, kMaxPathPolygons);
  if (cornerCount == 0) return NavMeshPathStatus::PathInvalid;
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.polygons.assign(polys, polys + count);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return path.status;
}

// Rebuilds corners along a known corridor without a new search. On failure `path` is unchanged; on
// success its status is left as it was. `polygons` must not be the path's own list, which is
// reassigned from it.
bool NavMeshWorld::StraightPath(const glm::vec3& start, const std::vector<std::uint32_t>& polygons,
                                std::size_t first, const glm::vec3& goal, NavMeshPath& path) {
  if (!data_ || first >= polygons.size()) return false;
  // With 300 polygons and first 10, the 290 left are cut to 256, so the path holds indices 10 to
  // 265.
  const int count = static_cast<int>(std::min<std::size_t>(polygons.size() - first, kMaxPathPolygons));
  float corners[kMaxPathPolygons * 3];
  const int cornerCount = swnav_straight_path(Key(*data_), &start.x, &goal.x, polygons.data() + first, count, corners,
                                              nullptr, kMaxPathPolygons);
  if (cornerCount == 0) return false;
  path.corners.clear();
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.polygons.assign(polygons.begin() + static_cast<std::ptrdiff_t>(first),
                       polygons.begin() + static_cast<std::ptrdiff_t>(first) + count);
  return true;
}

// Zero is Detour's null reference and is rejected without a bridge call.
bool NavMeshWorld::IsValidPolygon(std::uint32_t polygon) const {
  return data_ && polygon && swnav_valid_poly(Key(*data_), polygon);
}

// Without a mesh, or for an unknown polygon, it falls back to the plain walkable area.
int NavMeshWorld::AreaOf(std::uint32_t polygon) const {
  const int area = data_ ? swnav_poly_area(Key(*data_), polygon) : -1;
  return area >= 0 ? area : NavMesh::WalkableArea;
}

}  // namespace engine
