#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBuildInput.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;

namespace engine {

// A built navigation mesh (internal to platform/nav): Detour's tiled mesh, the
// query object over it, and the tile cache that rebuilds tiles around obstacles.
class NavMeshData {
 public:
  // Null, with a reason in `error`, when the input cannot make a mesh.
  static std::unique_ptr<NavMeshData> Build(const NavBuildInput& input, std::string& error);
  // Whether this backend can save its tiles and load them again (a baked mesh).
  static bool CanLoadTiles();
  // The mesh of `input` from the tiles SaveTiles wrote when it was built from that
  // same input, without voxelising; null, with a reason, when the tiles do not fit.
  static std::unique_ptr<NavMeshData> LoadTiles(const NavBuildInput& input, const std::vector<std::uint8_t>& tiles,
                                                std::string& error);
  // The tiles as they stand (obstacles carved in), for LoadTiles.
  std::vector<std::uint8_t> SaveTiles() const;
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh& mesh() { return *mesh_; }
  dtNavMeshQuery& query() { return *query_; }
  const NavBuildSettings& settings() const { return settings_; }
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }
  double buildMilliseconds() const { return buildMilliseconds_; }
  int tileCount() const;
  int polygonCount() const;

  // A box obstacle rotated by `yaw` radians about +Y, carved once Flush runs.
  // False when the obstacle table is full.
  bool AddBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw, std::uint32_t& ref);
  void RemoveObstacle(std::uint32_t ref);
  // Rebuilds the tiles touched by obstacle changes; true when any tile changed.
  bool Flush();
  bool HasPendingChanges() const { return pendingChanges_ > 0; }

 private:
  struct Parts;
  NavMeshData();
  // A mesh with no tiles yet over the input's grid, and the grid's size in tiles.
  static std::unique_ptr<NavMeshData> Prepare(const NavBuildInput& input, int& tilesX, int& tilesZ, std::string& error);

  std::unique_ptr<Parts> parts_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtTileCache* tileCache_ = nullptr;
  NavBuildSettings settings_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
  double buildMilliseconds_ = 0.0;
  int pendingChanges_ = 0;
};

}  // namespace engine
