#include "platform/nav/NavMeshWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"

// The world's queries on Detour's mesh (the browser build has its own, in web/).
namespace engine {
namespace {

constexpr int kMaxPathPolygons = static_cast<int>(NavMeshPath::kMaxLength);

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool NavMeshWorld::FindNearest(const glm::vec3& point, const glm::vec3& extents, int areaMask,
                               std::uint32_t& polygon, glm::vec3& nearest) {
  polygon = 0;
  if (!data_ || !IsFinite(point) || !IsFinite(extents)) return false;
  const dtQueryFilter filter = FilterFor(areaMask);
  const float p[3] = {point.x, point.y, point.z};
  const float e[3] = {extents.x, extents.y, extents.z};
  float n[3];
  dtPolyRef ref = 0;
  if (dtStatusFailed(data_->query().findNearestPoly(p, e, &filter, &ref, n)) || !ref) return false;
  polygon = ref;
  nearest = {n[0], n[1], n[2]};
  return true;
}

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
  path.ReserveFull();
  dtNavMeshQuery& query = data_->query();
  const dtQueryFilter filter = FilterFor(areaMask);
  const float s[3] = {start.x, start.y, start.z};
  const float e[3] = {endPos.x, endPos.y, endPos.z};
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  if (dtStatusFailed(query.findPath(startPolygon, endRef, s, e, &filter, polys, &count, kMaxPathPolygons)) ||
      count == 0) {
    return NavMeshPathStatus::PathInvalid;
  }
  // A search that could not reach the target ends on the polygon nearest to it.
  const bool partial = polys[count - 1] != endRef;
  float goal[3] = {e[0], e[1], e[2]};
  if (partial) query.closestPointOnPoly(polys[count - 1], e, goal, nullptr);
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(s, goal, polys, count, corners, nullptr, nullptr, &cornerCount,
                                            kMaxPathPolygons, 0)) ||
      cornerCount == 0) {
    return NavMeshPathStatus::PathInvalid;
  }
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.polygons.assign(polys, polys + count);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return path.status;
}

bool NavMeshWorld::StraightPath(const glm::vec3& start, const std::vector<std::uint32_t>& polygons,
                                std::size_t first, const glm::vec3& goal, NavMeshPath& path) {
  if (!data_ || first >= polygons.size()) return false;
  const int count = static_cast<int>(std::min<std::size_t>(polygons.size() - first, kMaxPathPolygons));
  const float s[3] = {start.x, start.y, start.z};
  const float g[3] = {goal.x, goal.y, goal.z};
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(data_->query().findStraightPath(s, g, polygons.data() + first, count, corners, nullptr, nullptr,
                                                     &cornerCount, kMaxPathPolygons, 0)) ||
      cornerCount == 0) {
    return false;
  }
  path.ReserveFull();
  path.corners.clear();
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.polygons.assign(polygons.begin() + static_cast<std::ptrdiff_t>(first),
                       polygons.begin() + static_cast<std::ptrdiff_t>(first) + count);
  return true;
}

bool NavMeshWorld::IsValidPolygon(std::uint32_t polygon) const {
  return data_ && polygon && data_->mesh().isValidPolyRef(polygon);
}

int NavMeshWorld::AreaOf(std::uint32_t polygon) const {
  unsigned char area = 0;
  if (!data_ || dtStatusFailed(data_->mesh().getPolyArea(polygon, &area))) return NavMesh::WalkableArea;
  return area;
}

}  // namespace engine
