/*
 * Holds a Detour mesh, tile cache and query made from one build input, and updates the mesh as box
 * obstacles come and go. Build and LoadTiles both begin with Prepare, which sets up the three
 * objects without tiles; Build then voxelises the input tile by tile, while LoadTiles adds the
 * tiles that SaveTiles wrote earlier. Adding or removing an obstacle queues a request in the tile
 * cache and counts it in pendingChanges_. The mesh shows the change once Flush has rebuilt the
 * tiles it touches.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/RecyclingHeap.h"
#include "platform/nav/NavBuildGrid.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTileVoxelizer.h"

namespace {

// Detour allocates through the recycling heap from before the first mesh on, so
// rebuilding a tile for a moved obstacle reuses the blocks of the last rebuild.
void* DetourAllocate(std::size_t size, dtAllocHint) { return engine::RecyclingHeap::Shared().Allocate(size); }
void DetourFree(void* block) { engine::RecyclingHeap::Shared().Free(block); }
// The constant exists to run the lambda during static initialisation. The two functions belong
// together: a block must return to the heap it came from, so swapping them after Detour has
// allocated something would free blocks into the wrong heap.
[[maybe_unused]] const bool detourAllocatorSet = [] {
  dtAllocSetCustom(DetourAllocate, DetourFree);
  return true;
}();

}  // namespace

namespace engine {
namespace {

// Size of the query's node pool. A path search that uses it up ends with the best partial path
// found so far, so a larger mesh may need a larger pool.
constexpr int kQueryNodes = 4096;

// Tiles are kept uncompressed: they are small and rebuilt often.
struct IdentityCompressor final : dtTileCacheCompressor {
  // The output is as long as the input, so a buffer of this size always passes the check in
  // compress.
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Recast's walkable area becomes our area 0; a polygon's flags are its area bit,
// which is what area masks filter on.
struct AreaFlags final : dtTileCacheMeshProcess {
  // The area is remapped before the shift because Detour's walkable value is 63, too far to shift
  // a 32-bit number. A walkable polygon goes from area 63 to 0 and gets flag 1u << 0 = 1. Flags
  // have 16 bits, so only areas 0 to 15 keep their bit through the cast.
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = NavMesh::WalkableArea;
      polyFlags[i] = static_cast<unsigned short>(1u << polyAreas[i]);
    }
  }
};

}  // namespace

// The tile cache keeps pointers to these three and uses them again whenever it rebuilds a tile, so
// they must stay at one address for as long as the cache lives.
struct NavMeshData::Parts {
  IdentityCompressor compressor;
  AreaFlags meshProcess;
  dtTileCacheAlloc allocator;
};

NavMeshData::NavMeshData() : parts_(std::make_unique<Parts>()) {}

// The query refers to the mesh and is freed before it. Members are destroyed after this body, so
// parts_ still exists while the tile cache goes. The dtFree functions ignore null, which covers an
// allocation that failed in Prepare.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(query_);
  dtFreeTileCache(tileCache_);
  dtFreeNavMesh(mesh_);
}

// Gives Build and LoadTiles the same grid, origin and capacities for the same input, which is what
// lets saved tiles fit a freshly prepared mesh. On failure it returns null with the reason in
// error, and the unique_ptr frees what was already set up.
std::unique_ptr<NavMeshData> NavMeshData::Prepare(const NavBuildInput& input, int& tilesX, int& tilesZ,
                                                  std::string& error) {
  // The assignment also clears any older message in error; LoadTiles depends on that, since it
  // keeps reading only while error is empty.
  error = CheckNavBuildInput(input);
  if (!error.empty()) return nullptr;
  const NavBuildSettings& s = input.settings;

  std::unique_ptr<NavMeshData> data(new NavMeshData());
  data->settings_ = s;

  const float cs = s.cellSize;
  const float ch = s.cellHeight;

  glm::vec3 lo;
  glm::vec3 hi;
  NavGridBounds(input, lo, hi);
  data->boundsMin_ = lo;
  data->boundsMax_ = hi;

  int gridW = 0;
  int gridH = 0;
  const float bmin[3] = {lo.x, lo.y, lo.z};
  const float bmax[3] = {hi.x, hi.y, hi.z};
  rcCalcGridSize(bmin, bmax, cs, &gridW, &gridH);
  // Rounds up so that a partly filled last tile is kept: 100 cells with a tile size of 48 give
  // (100 + 47) / 48 = 3 tiles, while 96 cells give 2.
  tilesX = (gridW + s.tileSize - 1) / s.tileSize;
  tilesZ = (gridH + s.tileSize - 1) / s.tileSize;
  // Room for every tile position to hold its full number of layers, since Detour counts each layer
  // as a tile of its own.
  const int maxLayers = tilesX * tilesZ * NavTileVoxelizer::kMaxLayersPerTile;

  dtTileCacheParams tcp{};
  rcVcopy(tcp.orig, bmin);
  tcp.cs = cs;
  tcp.ch = ch;
  tcp.width = s.tileSize;
  tcp.height = s.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentMaxClimb;
  tcp.maxSimplificationError = s.maxSimplificationError;
  tcp.maxTiles = maxLayers;
  // Keeps at least one obstacle slot when the setting is zero or negative.
  tcp.maxObstacles = std::max(1, s.maxObstacles);
  data->tileCache_ = dtAllocTileCache();
  if (!data->tileCache_ ||
      dtStatusFailed(data->tileCache_->init(&tcp, &data->parts_->allocator, &data->parts_->compressor,
                                             &data->parts_->meshProcess))) {
    error = "the tile cache could not be set up";
    return nullptr;
  }

  dtNavMeshParams nmp{};
  // Origin and tile size must equal the tile cache's, so that position (tx, tz) means the same
  // square in both. tileHeight is the extent along z, not upward.
  rcVcopy(nmp.orig, bmin);
  nmp.tileWidth = static_cast<float>(s.tileSize) * cs;
  nmp.tileHeight = static_cast<float>(s.tileSize) * cs;
  // A 32-bit polygon reference holds salt, tile and polygon bits, and Detour demands at least 10
  // for the salt, leaving 22 to share. With 100 layers the next power of two is 128, so 7 bits go
  // to tiles and 15 to polygons: 128 tiles of up to 32,768 polygons. The cap of 14 leaves at least
  // 8 polygon bits, or 256 polygons per tile.
  const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(maxLayers)))), 14);
  nmp.maxTiles = 1 << tileBits;
  nmp.maxPolys = 1 << (22 - tileBits);
  data->mesh_ = dtAllocNavMesh();
  if (!data->mesh_ || dtStatusFailed(data->mesh_->init(&nmp))) {
    error = "the navigation mesh could not be set up";
    return nullptr;
  }
  data->query_ = dtAllocNavMeshQuery();
  if (!data->query_ || dtStatusFailed(data->query_->init(data->mesh_, kQueryNodes))) {
    error = "the navigation query could not be set up";
    return nullptr;
  }
  return data;
}

std::unique_ptr<NavMeshData> NavMeshData::Build(const NavBuildInput& input, std::string& error) {
  const auto started = std::chrono::steady_clock::now();
  int tilesX = 0;
  int tilesZ = 0;
  std::unique_ptr<NavMeshData> data = Prepare(input, tilesX, tilesZ, error);
  if (!data) return nullptr;
  NavTileVoxelizer voxelizer(input, data->boundsMin_, data->boundsMax_);
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      // The order matters: buildNavMeshTilesAt makes mesh tiles from the layers the cache holds at
      // this position, so the voxelizer has to run first. A position without layers succeeds and
      // adds no mesh tile.
      error = voxelizer.BuildTile(tx, tz, *data->tileCache_, data->parts_->compressor);
      if (!error.empty()) return nullptr;
      if (dtStatusFailed(data->tileCache_->buildNavMeshTilesAt(tx, tz, data->mesh_))) {
        error = "building the mesh of a tile failed";
        return nullptr;
      }
    }
  }
  data->buildMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return data;
}

// Saved tiles: the tile cache's layers, then the mesh's tiles, each as a count
// followed by (byte size, bytes) per tile. Both are Detour's own tile formats,
// which carry a magic number and version that adding them checks.
namespace {

// Remembers the old size as an index, because resize may move the buffer and invalidate a pointer
// taken before it.
void PutBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
  const std::size_t at = out.size();
  out.resize(at + size);
  std::memcpy(out.data() + at, data, size);
}

void PutCount(std::vector<std::uint8_t>& out, std::uint32_t value) { PutBytes(out, &value, sizeof value); }

void PutBlock(std::vector<std::uint8_t>& out, const unsigned char* data, int size) {
  PutCount(out, static_cast<std::uint32_t>(size));
  PutBytes(out, data, static_cast<std::size_t>(size));
}

// Reads what PutCount and PutBlock wrote, in the same order. It keeps a reference to the bytes, so
// the vector must outlive the reader.
class TileReader {
 public:
  explicit TileReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool Count(std::uint32_t& value) {
    // Subtracting is sound because next_ never passes the end; the remaining size cannot wrap
    // around.
    if (bytes_.size() - next_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + next_, sizeof value);
    next_ += sizeof value;
    return true;
  }
  // A copy of the next block in Detour's heap, which the cache or mesh then owns.
  unsigned char* Block(int& size) {
    std::uint32_t length = 0;
    // Refuses an empty block or one longer than the bytes left, and the 1u << 30 limit keeps the
    // length within int for Detour. After a null the count has already been consumed, so the
    // caller must stop reading.
    if (!Count(length) || length == 0 || length > bytes_.size() - next_ || length > 1u << 30) return nullptr;
    auto* copy = static_cast<unsigned char*>(dtAlloc(length, DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::memcpy(copy, bytes_.data() + next_, length);
    next_ += length;
    size = static_cast<int>(length);
    return copy;
  }
  bool AtEnd() const { return next_ == bytes_.size(); }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t next_ = 0;
};

}  // namespace

bool NavMeshData::CanLoadTiles() { return true; }

// Obstacles are not written as such, but a mesh tile that one has cut is saved as cut.
std::vector<std::uint8_t> NavMeshData::SaveTiles() const {
  std::vector<std::uint8_t> out;
  const dtTileCache* cache = tileCache_;
  std::uint32_t layers = 0;
  // The count precedes the blocks, so it needs a pass of its own. Slots without a header are
  // unused; this test must match the one in the writing loop, or LoadTiles would read the wrong
  // number of blocks.
  for (int i = 0; i < cache->getTileCount(); ++i) layers += cache->getTile(i)->header ? 1 : 0;
  PutCount(out, layers);
  for (int i = 0; i < cache->getTileCount(); ++i) {
    const dtCompressedTile* tile = cache->getTile(i);
    if (tile->header) PutBlock(out, tile->data, tile->dataSize);
  }
  PutCount(out, static_cast<std::uint32_t>(tileCount()));
  // The pointer to const selects the public getTile; dtNavMesh keeps its non-const overload
  // private.
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) PutBlock(out, tile->data, tile->dataSize);
  }
  return out;
}

std::unique_ptr<NavMeshData> NavMeshData::LoadTiles(const NavBuildInput& input, const std::vector<std::uint8_t>& tiles,
                                                    std::string& error) {
  const auto started = std::chrono::steady_clock::now();
  int tilesX = 0;
  int tilesZ = 0;
  std::unique_ptr<NavMeshData> data = Prepare(input, tilesX, tilesZ, error);
  if (!data) return nullptr;
  TileReader reader(tiles);
  std::uint32_t layers = 0;
  if (!reader.Count(layers)) error = "no tile layers";
  // Stops at the first failure, so a damaged count far above the real one ends as soon as Block
  // runs out of bytes.
  for (std::uint32_t i = 0; error.empty() && i < layers; ++i) {
    int size = 0;
    unsigned char* block = reader.Block(size);
    // The free-data flag hands the block to the cache only when addTile succeeds. After a failure
    // it is still ours to free, and dtFree accepts the null of a failed read.
    if (!block || dtStatusFailed(data->tileCache_->addTile(block, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
      dtFree(block);
      error = "tile layer " + std::to_string(i) + " does not fit the mesh";
    }
  }
  std::uint32_t meshTiles = 0;
  if (error.empty() && !reader.Count(meshTiles)) error = "no mesh tiles";
  for (std::uint32_t i = 0; error.empty() && i < meshTiles; ++i) {
    int size = 0;
    unsigned char* block = reader.Block(size);
    if (!block || dtStatusFailed(data->mesh_->addTile(block, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(block);
      error = "mesh tile " + std::to_string(i) + " does not fit the mesh";
    }
  }
  if (error.empty() && !reader.AtEnd()) error = "bytes after the last tile";
  // Tiles added before the failure are released together with data.
  if (!error.empty()) return nullptr;
  data->buildMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return data;
}

int NavMeshData::tileCount() const {
  int count = 0;
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) ++count;
  }
  return count;
}

// Adds up the polygons of the tiles in use, so the number can change when an obstacle makes Flush
// rebuild a tile.
int NavMeshData::polygonCount() const {
  int count = 0;
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

// The yaw is in radians, as Detour expects. ref is written only on success. Only a full request
// queue is retried; when the obstacle slots have run out, the call returns false.
bool NavMeshData::AddBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw,
                                 std::uint32_t& ref) {
  const float c[3] = {center.x, center.y, center.z};
  const float h[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtObstacleRef made = 0;
  dtStatus status = tileCache_->addBoxObstacle(c, h, yaw, &made);
  if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    // The request queue is full: apply what waits and try again.
    Flush();
    status = tileCache_->addBoxObstacle(c, h, yaw, &made);
  }
  if (dtStatusFailed(status)) return false;
  ref = made;
  ++pendingChanges_;
  return true;
}

// The counter rises only for an accepted request; any failure other than a full queue is dropped
// without a report.
void NavMeshData::RemoveObstacle(std::uint32_t ref) {
  dtStatus status = tileCache_->removeObstacle(ref);
  if (dtStatusFailed(status) && dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
    Flush();
    status = tileCache_->removeObstacle(ref);
  }
  if (dtStatusSucceed(status)) ++pendingChanges_;
}

// The result says whether changes were waiting, not whether the rebuild succeeded: a failed update
// ends the loop and still returns true.
bool NavMeshData::Flush() {
  if (pendingChanges_ == 0) return false;
  // Cleared before the work, so a request that AddBoxObstacle or RemoveObstacle repeats after a
  // flush is counted as new.
  pendingChanges_ = 0;
  bool upToDate = false;
  // Each update rebuilds one tile; the bound only guards against a stuck cache.
  for (int i = 0; i < 100000 && !upToDate; ++i) {
    // The first call takes in the queued requests and rebuilds one tile, and later calls do one
    // more each. An obstacle touching four tiles therefore takes four calls before upToDate turns
    // true.
    if (dtStatusFailed(tileCache_->update(0.0f, mesh_, &upToDate))) break;
  }
  return true;
}

}  // namespace engine
