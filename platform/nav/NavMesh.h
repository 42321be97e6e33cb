#pragma once
#include <glm/glm.hpp>

#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace engine {

// Point and path queries on the current engine's navigation mesh (NavMeshWorld).
// Areas: every walkable polygon is in area 0, so area mask 1 (or AllAreas) is the ground.
struct NavMesh {
  static constexpr int AllAreas = -1;
  static constexpr int WalkableArea = 0;

  // The nearest point on the mesh within maxDistance of source (hit.hit, returns true);
  // without one, hit.position stays infinite and it returns false.
  static bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  // A path between two points, each first snapped onto the mesh nearby. True for a
  // complete or partial path; false (PathInvalid, no corners) when either point is off the mesh.
  static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);
};

}  // namespace engine
