// NavMeshData on Recast/Detour compiled to WebAssembly (the browser build).
#include <chrono>
#include <vector>

#include "platform/nav/NavBuildGrid.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/web/RecastBridge.h"

namespace engine {

// Remembers whether the bridge holds a mesh under this object's address, so the destructor frees
// only one that was built.
struct NavMeshData::Parts {
  bool built = false;
};

NavMeshData::NavMeshData() : parts_(std::make_unique<Parts>()) {}

NavMeshData::~NavMeshData() {
  if (parts_->built) swnav_mesh_free(reinterpret_cast<std::uintptr_t>(this));
}

// Returns null with `error` filled on failure; on success `error` is empty. The mesh is registered
// under the address of the heap object, which stays the same when the unique_ptr is moved.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavBuildInput& input, std::string& error) {
  const auto started = std::chrono::steady_clock::now();
  error = CheckNavBuildInput(input);
  if (!error.empty()) return nullptr;
  const NavBuildSettings& s = input.settings;
  std::unique_ptr<NavMeshData> data(new NavMeshData());
  data->settings_ = s;
  NavGridBounds(input, data->boundsMin_, data->boundsMax_);

  std::vector<std::uint8_t> walkable(input.triangleCount());
  for (std::size_t t = 0; t < walkable.size(); ++t) walkable[t] = input.surfaces[t] == NavSurface::Walkable ? 1 : 0;
  // Packs the solids into one run of floats; the leading corner count tells the reader where the
  // next solid starts. A four-cornered one takes 3 + 8 = 11 floats.
  std::vector<float> solids;
  for (const NavBuildInput::SolidVolume& solid : input.solids) {
    solids.insert(solids.end(), {static_cast<float>(solid.footprint.size()), solid.minY, solid.maxY});
    for (const glm::vec2& corner : solid.footprint) solids.insert(solids.end(), {corner.x, corner.y});
  }
  // The order of both arrays is the bridge's contract. Integers are passed as floats, which hold
  // whole numbers exactly up to 16777216.
  const float settings[9] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                             static_cast<float>(s.tileSize), s.maxSimplificationError,
                             static_cast<float>(s.maxObstacles)};
  const float grid[6] = {data->boundsMin_.x, data->boundsMin_.y, data->boundsMin_.z,
                         data->boundsMax_.x, data->boundsMax_.y, data->boundsMax_.z};
  if (!swnav_mesh_build(reinterpret_cast<std::uintptr_t>(data.get()), &input.vertices[0].x,
                        static_cast<int>(input.vertices.size()), input.indices.data(),
                        static_cast<int>(input.triangleCount()), walkable.data(), solids.data(),
                        static_cast<int>(solids.size()), settings, grid)) {
    // `built` is still false here, so destroying `data` sends no free. The zeroed buffer leaves an
    // empty reason if the bridge writes none.
    char reason[256] = {};
    swnav_last_error(reason, sizeof reason);
    error = reason;
    return nullptr;
  }
  data->parts_->built = true;
  data->buildMilliseconds_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return data;
}

// The browser's tiles live in the navigation library's own memory: it builds
// every mesh from the scene's geometry.
bool NavMeshData::CanLoadTiles() { return false; }

std::unique_ptr<NavMeshData> NavMeshData::LoadTiles(const NavBuildInput&, const std::vector<std::uint8_t>&,
                                                    std::string& error) {
  error = "this backend builds its meshes and loads no saved tiles";
  return nullptr;
}

std::vector<std::uint8_t> NavMeshData::SaveTiles() const { return {}; }

// The bridge reports both counts at once; this and polygonCount each drop the other. The zeros
// stand if it writes nothing.
int NavMeshData::tileCount() const {
  int tiles = 0;
  int polygons = 0;
  swnav_mesh_counts(reinterpret_cast<std::uintptr_t>(this), &tiles, &polygons);
  return tiles;
}

int NavMeshData::polygonCount() const {
  int tiles = 0;
  int polygons = 0;
  swnav_mesh_counts(reinterpret_cast<std::uintptr_t>(this), &tiles, &polygons);
  return polygons;
}

// On failure `ref` keeps its old value and nothing becomes pending. On success the change is
// counted for the next Flush.
bool NavMeshData::AddBoxObstacle(const glm::vec3& center, const glm::vec3& halfExtents, float yaw,
                                 std::uint32_t& ref) {
  const std::uint32_t made = swnav_add_box_obstacle(reinterpret_cast<std::uintptr_t>(this), &center.x, &halfExtents.x, yaw);
  if (!made) return false;
  ref = made;
  ++pendingChanges_;
  return true;
}

// Only a removal the bridge reports as done counts as a change.
void NavMeshData::RemoveObstacle(std::uint32_t ref) {
  if (swnav_remove_obstacle(reinterpret_cast<std::uintptr_t>(this), ref)) ++pendingChanges_;
}

// Passes all pending changes on with one bridge call and returns whether there were any. An add
// and a remove do not cancel out: they count as two and still cause a flush.
bool NavMeshData::Flush() {
  if (pendingChanges_ == 0) return false;
  pendingChanges_ = 0;
  swnav_flush(reinterpret_cast<std::uintptr_t>(this));
  return true;
}

}  // namespace engine
