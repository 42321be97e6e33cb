#include "platform/nav/NavMeshWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshData.h"

// The world's queries on Detour's mesh (the browser build has its own, in web/).
namespace engine {
namespace {

constexpr int kMaxPathPolygons = static_cast<int>(NavMeshPath::kMaxLength);
// Half width of the first, narrow box of a nearest-point search.
constexpr float kNarrowNearestExtent = 0.5f;

dtQueryFilter FilterFor(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

bool IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Detour's nearest-polygon search looks at every polygon in the box, and a wide box
// holds many. A narrow box round the point is searched first: a polygon outside it
// lies further from the point than its half width, so a nearest one found within
// that distance is the one the whole box would give (the same measure as Detour's:
// straight distance, or the height above a polygon the point stands over, less a
// step). Only when the narrow box holds none that close is the whole box searched.
bool NavMeshWorld::FindNearest(const glm::vec3& point, const glm::vec3& extents, int areaMask,
                               std::uint32_t& polygon, glm::vec3& nearest) {
  polygon = 0;
  if (!data_ || !IsFinite(point) || !IsFinite(extents)) return false;
  const dtQueryFilter filter = FilterFor(areaMask);
  dtNavMeshQuery& query = data_->query();
  const float p[3] = {point.x, point.y, point.z};
  float n[3];
  dtPolyRef ref = 0;
  const float narrow = std::min({kNarrowNearestExtent, extents.x, extents.z});
  if (narrow < extents.x || narrow < extents.z) {
    const float e[3] = {narrow, extents.y, narrow};
    bool over = false;
    if (dtStatusSucceed(query.findNearestPoly(p, e, &filter, &ref, n, &over)) && ref) {
      const dtMeshTile* tile = nullptr;
      const dtPoly* poly = nullptr;
      float measure = std::numeric_limits<float>::infinity();
      if (dtStatusSucceed(data_->mesh().getTileAndPolyByRef(ref, &tile, &poly))) {
        const float d[3] = {p[0] - n[0], p[1] - n[1], p[2] - n[2]};
        if (over) {
          const float above = std::abs(d[1]) - tile->header->walkableClimb;
          measure = above > 0.0f ? above * above : 0.0f;
        } else {
          measure = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        }
      }
      if (measure <= narrow * narrow) {
        polygon = ref;
        nearest = {n[0], n[1], n[2]};
        return true;
      }
    }
    ref = 0;
  }
  const float e[3] = {extents.x, extents.y, extents.z};
  if (dtStatusFailed(query.findNearestPoly(p, e, &filter, &ref, n)) || !ref) return false;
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
