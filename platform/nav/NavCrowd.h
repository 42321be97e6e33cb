#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/nav/ObstacleAvoidanceType.h"

class dtCrowd;

namespace engine {

class NavMeshData;

// What the crowd needs to know of one agent each step.
struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8.0f;
  ObstacleAvoidanceType avoidance = ObstacleAvoidanceType::High;
};

// Detour's crowd over one navigation mesh (internal to platform/nav): steering,
// avoidance and collision between agents. Paths are planned by the caller, at once,
// and handed over as corridors, so the crowd never plans on its own over frames.
// Agents are addressed by their slot index.

// A corner of an agent's corridor and the area of the polygon entered there.
struct NavCorner {
  glm::vec3 position{0.0f};
  int area = 0;
};

class NavCrowd {
 public:
  static constexpr int kMaxAgents = 32;  // a level has a dozen characters; the crowd walks every slot each step

  explicit NavCrowd(NavMeshData& data);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // `position` must already lie on the mesh (on `polygon`). -1 when the crowd is full.
  int Add(const glm::vec3& position, const NavAgentParams& params);
  void Remove(int index);
  void SetParams(int index, const NavAgentParams& params);

  // Walks the agent along `polygons` (the first is where it stands) to `end`.
  void Follow(int index, const std::vector<std::uint32_t>& polygons, std::size_t first, const glm::vec3& end);
  // Moves the end of the agent's corridor along the mesh to `end` (on `polygon`),
  // without a search. False when the stretched corridor does not end on `polygon`;
  // the corridor may then have changed and needs a new plan.
  bool MoveTarget(int index, std::uint32_t polygon, const glm::vec3& end);
  // Stops following any corridor (the agent coasts to a halt).
  void StopFollowing(int index);
  // Snaps the agent onto the mesh near where it stands, dropping its corridor;
  // false when no polygon is near.
  bool Relocate(int index, const glm::vec3& extents);

  glm::vec3 Position(int index) const;
  glm::vec3 Velocity(int index) const;
  glm::vec3 DesiredVelocity(int index) const;
  // The polygon the agent stands on (0 when none).
  std::uint32_t Polygon(int index) const;
  // True while the agent stands on a polygon that still exists.
  bool OnMesh(int index) const;
  // True while every polygon of the agent's corridor still exists.
  bool CorridorValid(int index) const;
  // The corners ahead along the corridor, to its end, each with the area of the
  // polygon entered there. Valid until the next call; nothing is allocated.
  std::span<const NavCorner> Corners(int index) const;
  // Length of the way ahead along the corridor: from the agent through its corners
  // to the corridor's end (the sum over Corners). 0 without a corridor.
  float PathLength(int index) const;
  // The polygons of the agent's corridor, where it stands first.
  std::span<const std::uint32_t> CorridorPolygons(int index) const;

  void Update(float dt);

 private:
  static constexpr int kMaxCorners = 256;

  // Corners looked at from the agent before the rest of the way is taken as known.
  static constexpr int kHeadCorners = 1;

  // The way beyond a corner depends only on that corner and the corridor past it:
  // its length is kept while both stay the same.
  struct KnownTail {
    glm::vec3 from{0.0f};
    glm::vec3 end{0.0f};
    std::uint32_t fromPolygon = 0;
    int polygons = 0;
    std::uint64_t corridorHash = 0;
    float length = 0.0f;
    bool valid = false;
  };

  NavMeshData& data_;
  dtCrowd* crowd_ = nullptr;
  mutable std::array<NavCorner, kMaxCorners> corners_{};
  mutable std::array<KnownTail, kMaxAgents> tails_{};
};

}  // namespace engine
