/*
 * Cuts static geometry into the compressed layers a Detour tile cache stores, one square tile per
 * BuildTile call. The constructor does the work that tiles share: it gives each triangle a Recast
 * area and bounds, and turns solid volumes into upright prisms. BuildTile gathers the triangles
 * near its tile, voxelizes and filters them, blocks out the solids, erodes, splits the result into
 * layers and hands those to the cache. The input is held by reference and must outlive the object.
 * The tile's triangle and area lists are members reused between calls, so one instance builds one
 * tile at a time.
 */
#include "platform/nav/NavTileVoxelizer.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Converts world units to voxels, rounding against the agent: height and radius go up, climb goes
// down. With cells 0.25 high and wide, a height of 1.8 gives 7.2 and so 8, a climb of 0.4 gives
// 1.6 and so 1, a radius of 0.6 gives 2.4 and so 3.
rcConfig MakeConfig(const NavBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = static_cast<int>(rcSqr(s.minRegionSize));
  cfg.mergeRegionArea = static_cast<int>(rcSqr(s.mergeRegionSize));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // Tiles see a border of neighbouring ground so that erosion matches across seams.
  cfg.borderSize = cfg.walkableRadius + 3;
  // The border lies on both sides: a tileSize of 48 with a walkableRadius of 3 has a border of 6
  // and a field 60 cells wide.
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  return cfg;
}

// Compares x and z only, because a tile spans the grid's full height. Bounds that merely touch
// count as overlapping.
bool Overlaps(const glm::vec3& aMin, const glm::vec3& aMax, const float* bMin, const float* bMax) {
  return aMin.x <= bMax[0] && aMax.x >= bMin[0] && aMin.z <= bMax[2] && aMax.z >= bMin[2];
}

// Owns the Recast buffers of one BuildTile call, so that each early return frees them. An
// allocation can fail and leave a null, which BuildTile checks before use.
struct Heightfields {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
  ~Heightfields() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeHeightfieldLayerSet(layers);
  }
};

}  // namespace

// Needs at least one vertex, and one surface entry per triangle.
NavTileVoxelizer::NavTileVoxelizer(const NavBuildInput& input, const glm::vec3& gridMin, const glm::vec3& gridMax)
    : input_(input), gridMin_(gridMin), gridMax_(gridMax) {
  const rcConfig cfg = MakeConfig(input.settings);
  const std::size_t count = input.triangleCount();
  const float* verts = &input.vertices[0].x;
  const int vertCount = static_cast<int>(input.vertices.size());
  areas_.assign(count, RC_NULL_AREA);  // obstacles stay null: never walkable
  triangleMin_.resize(count);
  triangleMax_.resize(count);
  rcContext context(false);
  for (std::size_t t = 0; t < count; ++t) {
    const glm::vec3& a = input.vertices[static_cast<std::size_t>(input.indices[t * 3])];
    const glm::vec3& b = input.vertices[static_cast<std::size_t>(input.indices[t * 3 + 1])];
    const glm::vec3& c = input.vertices[static_cast<std::size_t>(input.indices[t * 3 + 2])];
    triangleMin_[t] = glm::min(a, glm::min(b, c));
    triangleMax_[t] = glm::max(a, glm::max(b, c));
    // Recast writes the walkable area only if the triangle is no steeper than the slope limit; a
    // steeper one keeps the null area. It is still rasterized later and so still blocks the space
    // it fills.
    if (input.surfaces[t] == NavSurface::Walkable) {
      rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, vertCount, &input.indices[t * 3], 1, &areas_[t]);
    }
  }
  // Solids reach a step below their bottom, so one standing on a floor always covers it.
  for (const NavBuildInput::SolidVolume& volume : input.solids) {
    Solid solid;
    // The footprint is 2D, so its y is the world's z. Both bounds start at the first corner and
    // grow on x and z only, which keeps the lowered bottom and the top as set here.
    solid.lo = glm::vec3(volume.footprint[0].x, volume.minY - input.settings.agentMaxClimb, volume.footprint[0].y);
    solid.hi = glm::vec3(volume.footprint[0].x, volume.maxY, volume.footprint[0].y);
    for (const glm::vec2& p : volume.footprint) {
      // Recast tests just x and z of these corners and takes the height range separately, so the y
      // only fills the three-float layout.
      solid.verts.insert(solid.verts.end(), {p.x, volume.minY, p.y});
      solid.lo = glm::min(solid.lo, glm::vec3(p.x, solid.lo.y, p.y));
      solid.hi = glm::max(solid.hi, glm::vec3(p.x, solid.hi.y, p.y));
    }
    solids_.push_back(std::move(solid));
  }
}

// A failure can come after some layers were stored; those stay in the cache.
std::string NavTileVoxelizer::BuildTile(int tx, int tz, dtTileCache& cache, dtTileCacheCompressor& compressor) {
  rcConfig cfg = MakeConfig(input_.settings);
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The bounds include the border. With tileSize 48, cells of 0.25 and a border of 6, a tile is 12
  // long and the border 1.5: tile 1 of a grid starting at 0 runs from 10.5 to 25.5, which is the
  // 60 cells of cfg.width.
  cfg.bmin[0] = gridMin_.x + static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[1] = gridMin_.y;
  cfg.bmin[2] = gridMin_.z + static_cast<float>(tz) * tileWorld - border;
  cfg.bmax[0] = gridMin_.x + static_cast<float>(tx + 1) * tileWorld + border;
  cfg.bmax[1] = gridMax_.y;
  cfg.bmax[2] = gridMin_.z + static_cast<float>(tz + 1) * tileWorld + border;

  tileTriangles_.clear();
  tileAreas_.clear();
  for (std::size_t t = 0; t < areas_.size(); ++t) {
    if (!Overlaps(triangleMin_[t], triangleMax_[t], cfg.bmin, cfg.bmax)) continue;
    // Indices still point into the full vertex array. Each three of them pair with one entry of
    // tileAreas_, so both lists must grow together.
    tileTriangles_.insert(tileTriangles_.end(), &input_.indices[t * 3], &input_.indices[t * 3] + 3);
    tileAreas_.push_back(areas_[t]);
  }
  // A tile without geometry is a success that stores nothing.
  if (tileTriangles_.empty()) return {};

  rcContext context(false);
  Heightfields hf;
  // The chain stops at the first failure, so the pointers are dereferenced only after the null
  // checks.
  if (!hf.solid || !hf.compact || !hf.layers ||
      !rcCreateHeightfield(&context, *hf.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&context, &input_.vertices[0].x, static_cast<int>(input_.vertices.size()),
                            tileTriangles_.data(), tileAreas_.data(), static_cast<int>(tileAreas_.size()), *hf.solid,
                            cfg.walkableClimb)) {
    return "rasterising a tile failed";
  }
  // This filter must come first: it makes a blocked span walkable when it is at most walkableClimb
  // above a walkable one, as with a kerb. Run later, it could bring back spans the other two had
  // removed.
  rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *hf.solid);
  rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *hf.solid);
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *hf.solid);
  if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *hf.solid, *hf.compact)) {
    return "building the layers of a tile failed";
  }
  // Solids are cleared before the erosion, so the agent radius is kept from their sides as well as
  // from walls and ledges.
  for (const Solid& solid : solids_) {
    if (!Overlaps(solid.lo, solid.hi, cfg.bmin, cfg.bmax)) continue;
    rcMarkConvexPolyArea(&context, solid.verts.data(), static_cast<int>(solid.verts.size() / 3), solid.lo.y,
                         solid.hi.y, RC_NULL_AREA, *hf.compact);
  }
  // Splitting into layers cuts the border off again, so neighbouring tiles meet without
  // overlapping.
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *hf.compact) ||
      !rcBuildHeightfieldLayers(&context, *hf.compact, cfg.borderSize, cfg.walkableHeight, *hf.layers)) {
    return "building the layers of a tile failed";
  }
  // Layers past the limit are not stored: a tile split into six keeps layers 0 to 3.
  for (int i = 0; i < std::min(hf.layers->nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = hf.layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile y is the grid's z.
    header.ty = tz;
    header.tlayer = i;
    rcVcopy(header.bmin, layer.bmin);
    rcVcopy(header.bmax, layer.bmax);
    // The header keeps sizes and cell bounds in one byte each, so tileSize must not exceed 255.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    // The layer builder allocates the data. With the free flag, a successful addTile takes
    // ownership; if it fails, the data is still ours and is freed below. A failed build leaves the
    // pointer null, which dtFree accepts.
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                             &size)) ||
        dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(data);
      return "storing a tile layer failed";
    }
  }
  return {};
}

}  // namespace engine
