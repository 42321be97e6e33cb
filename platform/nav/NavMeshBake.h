#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavBuildInput.h"

namespace engine {

class NavMeshData;

// Baked navigation meshes: a level's mesh built once (tools/engine/make_navmeshes)
// and kept in the content as Navigation/<scene>.navmesh, so that loading the level
// loads its tiles instead of voxelising its geometry again.
//
// A file holds a key of the exact input it was built from (geometry and build
// settings) and the backend's saved tiles, compressed. A file whose key differs
// from the scene's input now was baked from other geometry: it is not used.
namespace nav_bake {

// The resource path of a scene's baked mesh and its file extension.
std::string ResourcePath(const std::string& sceneName);
inline constexpr const char* kExtension = ".navmesh";

// Changes with any change to the input's geometry or settings.
std::uint64_t InputKey(const NavBuildInput& input);

// The file's bytes for a mesh built from `input`; empty when the backend cannot save tiles.
std::vector<std::uint8_t> Encode(const NavBuildInput& input, const NavMeshData& mesh);
// The mesh from a file's bytes; null, with the reason, when they are damaged or were
// baked from another input.
std::unique_ptr<NavMeshData> Decode(const NavBuildInput& input, const std::vector<std::uint8_t>& file, std::string& error);

// The baked mesh of a scene from the current engine's content root; null when the
// backend builds its meshes, there is no root or no file, or the file does not fit
// (with a warning naming it).
std::unique_ptr<NavMeshData> LoadForScene(const std::string& sceneName, const NavBuildInput& input);

}  // namespace nav_bake
}  // namespace engine
