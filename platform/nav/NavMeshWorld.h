#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBuildInput.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"

namespace engine {

class Engine;
class NavCrowd;
class NavMeshAgent;
class NavMeshData;
class NavMeshObstacle;
class Scene;

// The navigation mesh of one engine, an engine module created on first use
// (NavMeshWorld::Current()). It holds the mesh built from a level's static
// geometry, the obstacles carved into it and the crowd that moves the agents.
//
// - When a scene finishes loading and holds NavMeshSource components, the mesh is
//   rebuilt from that scene (BuildFromScene), or loaded from the scene's baked mesh
//   when the content has one made from the same geometry (NavMeshBake.h). Build
//   replaces the mesh; carved obstacles and enabled agents carry over onto the new one.
// - Obstacle changes are applied before any query and before agents move, so the
//   next path asked for sees them.
// - After Update, every frame, agents are moved by the frame time and write their
//   transforms (NavMeshAgent).
class NavMeshWorld {
 public:
  NavMeshWorld();  // joins the frame of the current engine
  ~NavMeshWorld();
  NavMeshWorld(const NavMeshWorld&) = delete;
  NavMeshWorld& operator=(const NavMeshWorld&) = delete;

  static NavMeshWorld& Current();

  // What BuildFromScene builds with.
  NavBuildSettings buildSettings;
  // Half size of the box within which path ends and agents are snapped onto the mesh.
  glm::vec3 queryExtents{2.0f, 2.0f, 2.0f};

  bool Build(const NavBuildInput& input);
  // Builds from the active NavMeshSource boxes of the scene (bounds: its walkable
  // boxes). False, leaving no mesh, when the scene has no walkable source.
  bool BuildFromScene(Scene& scene);
  void Clear();

  bool hasMesh() const { return data_ != nullptr; }
  // Whether the last BuildFromScene loaded the scene's baked mesh instead of building.
  bool meshFromBake() const { return meshFromBake_; }
  const std::string& lastError() const { return lastError_; }
  double lastBuildMilliseconds() const;
  int tileCount() const;
  int polygonCount() const;

  bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavMeshPath& path);

  // Carved obstacles: boxes (centre, half size, turn about +Y in radians), grown by the
  // build's agent radius. The handle stays valid across rebuilds until removed.
  int AddObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw);
  void RemoveObstacle(int handle);
  std::size_t obstacleCount() const { return obstacles_.size(); }
  // Applies obstacle changes now (NavMeshObstacle moves included); agents whose
  // corridors crossed a rebuilt tile replan.
  void ApplyObstacleChanges();

  // Moves every agent by dt seconds (the engine does this after Update each frame).
  void Step(float dt);

  // For the navigation components.
  void RegisterAgent(NavMeshAgent& agent);
  void UnregisterAgent(NavMeshAgent& agent);
  void RegisterObstacle(NavMeshObstacle& obstacle);
  void UnregisterObstacle(NavMeshObstacle& obstacle);
  NavCrowd* crowd() { return crowd_.get(); }
  // The nearest polygon to `point` within `extents`, and the point on it.
  bool FindNearest(const glm::vec3& point, const glm::vec3& extents, int areaMask, std::uint32_t& polygon,
                   glm::vec3& nearest);
  // A path from a point already on `startPolygon`; `targetOnMesh` gets the target snapped.
  NavMeshPathStatus FindPathFrom(std::uint32_t startPolygon, const glm::vec3& start, const glm::vec3& target,
                                 int areaMask, NavMeshPath& path, glm::vec3* targetOnMesh = nullptr);
  // The corners from `start` (on polygons[first]) along polygons[first..] to `goal`,
  // into path (its polygons too); false when they cannot be found.
  bool StraightPath(const glm::vec3& start, const std::vector<std::uint32_t>& polygons, std::size_t first,
                    const glm::vec3& goal, NavMeshPath& path);
  bool IsValidPolygon(std::uint32_t polygon) const;
  int AreaOf(std::uint32_t polygon) const;
  // Changes whenever the mesh may have: a build, a clear, an obstacle carved or removed.
  std::uint64_t meshVersion() const { return meshVersion_; }

 private:
  struct Obstacle {
    glm::vec3 center;
    glm::vec3 halfExtents;
    float yaw;
    std::uint32_t ref = 0;  // 0 while not carved
  };
  // Makes `data` the mesh (null: none, for `error`), agents and obstacles moved onto it.
  bool Install(std::unique_ptr<NavMeshData> data, const std::string& error);
  void Carve(Obstacle& obstacle);
  void OnSceneLoaded(Scene& scene);

  Engine* engine_;
  int hookId_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<NavMeshData> data_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacleComponents_;
  // By handle (handles only grow, so new ones go at the end); kept, not freed.
  std::vector<std::pair<int, Obstacle>> obstacles_;
  int nextObstacle_ = 1;
  std::uint64_t meshVersion_ = 0;
  std::string lastError_;
  bool meshFromBake_ = false;
};

}  // namespace engine
