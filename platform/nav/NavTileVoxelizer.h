#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/nav/NavBuildInput.h"

class dtTileCache;
struct dtTileCacheCompressor;

namespace engine {

// Turns the static geometry into tile-cache layers, one tile at a time (internal
// to platform/nav): rasterise the tile's triangles, drop ledges and low ceilings,
// clear solid volumes, shrink by the agent radius, split into floors.
class NavTileVoxelizer {
 public:
  // Layers a tile holds at most (floors above one another).
  static constexpr int kMaxLayersPerTile = 4;

  // `gridMin`/`gridMax`: the voxel grid's corners; tile (0, 0) starts at gridMin.
  NavTileVoxelizer(const NavBuildInput& input, const glm::vec3& gridMin, const glm::vec3& gridMax);

  // Stores the layers of tile (tx, tz) in the cache; empty on success, else what failed.
  std::string BuildTile(int tx, int tz, dtTileCache& cache, dtTileCacheCompressor& compressor);

 private:
  struct Solid {
    std::vector<float> verts;  // footprint corners, x y z each
    glm::vec3 lo;
    glm::vec3 hi;
  };

  const NavBuildInput& input_;
  glm::vec3 gridMin_;
  glm::vec3 gridMax_;
  std::vector<unsigned char> areas_;  // Recast area per triangle
  std::vector<glm::vec3> triangleMin_;
  std::vector<glm::vec3> triangleMax_;
  std::vector<Solid> solids_;
  std::vector<int> tileTriangles_;
  std::vector<unsigned char> tileAreas_;
};

}  // namespace engine
