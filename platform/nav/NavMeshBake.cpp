/*
 * Packs a scene's navigation mesh into a compressed file and turns such a file back into a mesh,
 * as long as the scene's build input is unchanged. Encode writes a fixed header followed by the
 * zlib-packed output of NavMeshData::SaveTiles; Decode checks the header before unpacking and
 * passes the bytes to NavMeshData::LoadTiles. Both hash the input with InputKey, which ties a file
 * to its geometry and settings. LoadForScene finds and reads the file, and a null from it tells
 * the caller to build the mesh instead.
 */
#include "platform/nav/NavMeshBake.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "platform/content/ContentError.h"
#include "platform/content/ResourcePath.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshData.h"

namespace engine::nav_bake {
namespace {

// Eight separate characters without a terminating zero, so sizeof kMagic equals the size of
// Header::magic.
constexpr char kMagic[8] = {'S', 'W', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raised whenever the saved tiles' layout or what the key covers changes.
constexpr std::uint32_t kFormat = 1;

// Copied to and from the file as raw memory, so the numbers are in the machine's byte order. The
// fields sit at offsets 0, 8, 12 and 16, which leaves no padding; moving or resizing one changes
// the file layout and needs a new kFormat.
struct Header {
  char magic[8];
  std::uint32_t format;
  std::uint32_t rawSize;  // the tiles before compression
  std::uint64_t key;
};

// FNV-1a over the input's numbers, field by field (no padding bytes).
class KeyHasher {
 public:
  // Hashes the stored bytes, not the numeric value: 0.0f and -0.0f compare equal but give
  // different keys.
  template <typename T>
  void Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 0x100000001b3ull;
  }
  void Add(const glm::vec2& v) { Add(v.x), Add(v.y); }
  void Add(const glm::vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

std::string ResourcePath(const std::string& sceneName) { return "Navigation/" + sceneName; }

// The order of the Add calls is part of the key, so reordering them makes existing files stop
// matching.
std::uint64_t InputKey(const NavBuildInput& input) {
  KeyHasher key;
  key.Add(kFormat);
  // The vertex, index, solid and footprint counts go in ahead of their elements, so that the place
  // where one list ends also affects the key.
  key.Add(input.vertices.size());
  for (const glm::vec3& v : input.vertices) key.Add(v);
  key.Add(input.indices.size());
  for (int index : input.indices) key.Add(index);
  for (NavSurface surface : input.surfaces) key.Add(static_cast<int>(surface));
  key.Add(input.solids.size());
  for (const NavBuildInput::SolidVolume& solid : input.solids) {
    key.Add(solid.footprint.size());
    for (const glm::vec2& corner : solid.footprint) key.Add(corner);
    key.Add(solid.minY), key.Add(solid.maxY);
  }
  key.Add(input.boundsMin), key.Add(input.boundsMax);
  const NavBuildSettings& s = input.settings;
  // A new build setting has to be added to this list or the line below by hand; otherwise changing
  // it keeps the key and an outdated file is still accepted.
  for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight,
                  s.minRegionSize, s.mergeRegionSize, s.maxEdgeLength, s.maxSimplificationError}) {
    key.Add(f);
  }
  key.Add(s.tileSize), key.Add(s.maxObstacles);
  return key.value();
}

std::vector<std::uint8_t> Encode(const NavBuildInput& input, const NavMeshData& mesh) {
  const std::vector<std::uint8_t> tiles = mesh.SaveTiles();
  if (tiles.empty()) return {};
  // compressBound gives the worst case, so the buffer is large enough even for data that does not
  // shrink. compress2 then replaces packedSize with the real size, and the resize below cuts off
  // the rest.
  uLongf packedSize = compressBound(tiles.size());
  std::vector<std::uint8_t> file(sizeof(Header) + packedSize);
  if (compress2(file.data() + sizeof(Header), &packedSize, tiles.data(), tiles.size(), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  file.resize(sizeof(Header) + packedSize);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = kFormat;
  header.rawSize = static_cast<std::uint32_t>(tiles.size());
  header.key = InputKey(input);
  std::memcpy(file.data(), &header, sizeof header);
  return file;
}

std::unique_ptr<NavMeshData> Decode(const NavBuildInput& input, const std::vector<std::uint8_t>& file,
                                    std::string& error) {
  Header header{};
  if (file.size() < sizeof header) {
    error = "the file is too short";
    return nullptr;
  }
  std::memcpy(&header, file.data(), sizeof header);
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
    error = "not a baked navigation mesh";
    return nullptr;
  }
  // Tested before the key, because the key also covers kFormat and a format change would otherwise
  // be reported as changed geometry.
  if (header.format != kFormat) {
    error = "baked in format " + std::to_string(header.format) + ", not " + std::to_string(kFormat);
    return nullptr;
  }
  if (header.key != InputKey(input)) {
    error = "baked from other geometry or build settings than the scene has now";
    return nullptr;
  }
  // Tested before the allocation, so a damaged size field cannot ask for up to 4 GiB. The limit is
  // 67,108,864 bytes, and exactly that many still pass.
  if (header.rawSize > 64u << 20) {
    error = "the tiles are too large";
    return nullptr;
  }
  std::vector<std::uint8_t> tiles(header.rawSize);
  // Goes in as the room available and comes back as the bytes written; a stream that unpacks to
  // fewer bytes than the header says is rejected too.
  uLongf unpacked = tiles.size();
  if (uncompress(tiles.data(), &unpacked, file.data() + sizeof header, file.size() - sizeof header) != Z_OK ||
      unpacked != tiles.size()) {
    error = "the tiles are damaged";
    return nullptr;
  }
  return NavMeshData::LoadTiles(input, tiles, error);
}

std::unique_ptr<NavMeshData> LoadForScene(const std::string& sceneName, const NavBuildInput& input) {
  if (!NavMeshData::CanLoadTiles() || !Engine::HasCurrent()) return nullptr;
  const ResourceStore* store = Engine::Current().FindModule<ResourceStore>();
  if (!store || store->root().empty()) return nullptr;
  const std::string name = ResourcePath(sceneName) + kExtension;
  std::filesystem::path file;
  try {
    file = ResolveResourceFile(store->root(), ResourcePath(sceneName), kExtension);
  } catch (const ResourcePathError&) {
    return nullptr;  // a scene name that is no resource path has no bake
  }
  // A scene without a baked file is an ordinary case and gets no warning.
  if (file.empty()) return nullptr;
  std::vector<std::uint8_t> bytes;
  // A file that cannot be opened leaves bytes empty, which Decode rejects as too short, so it ends
  // in the same warning as a damaged file.
  if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
    unsigned char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(in);
  }
  std::string error;
  std::unique_ptr<NavMeshData> mesh = Decode(input, bytes, error);
  if (!mesh) {
    Log::Warning("navigation: " + name + " is not used (" + error +
                 "); building the mesh from the scene instead (tools/engine/make_navmeshes bakes it again)");
  }
  return mesh;
}

}  // namespace engine::nav_bake
