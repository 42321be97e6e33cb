#include "BuildPaths.h"

// Bakes the navigation mesh of every scene with NavMeshSource boxes into
// OUTDIR/<scene>.navmesh (content/Navigation/), so that loading a level loads its
// tiles instead of voxelising its geometry. The boxes are gathered as the game
// gathers them when the scene loads; a bake that no longer matches its scene is
// not used by the game (it builds the mesh instead and warns).
//
//   make_navmeshes [--content DIR] OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshBake.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSource.h"

using namespace engine;

namespace {

int Usage() {
  std::fprintf(stderr, "usage: make_navmeshes [--content DIR] OUTDIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = STONEWALL_SOURCE_CONTENT_DIR;
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
      outDir = arg;
    } else {
      return Usage();
    }
  }
  if (outDir.empty()) return Usage();

  Log::SetQuiet(true);
  Engine engine;
  ResourceStore& store = engine.Module<ResourceStore>();
  try {
    store.SetRoot(content);
    std::filesystem::create_directories(outDir);
    for (const std::string& path : store.ListResources("Scenes", ".json")) {
      const std::string scene = path.substr(std::string("Scenes/").size());
      if (scene == "BuildList") continue;
      // The scene's roots in file order, as a loaded scene holds them.
      std::vector<NavMeshSource*> sources;
      const std::vector<std::unique_ptr<GameObject>> roots = store.ReadScene(scene);
      for (const auto& root : roots) root->GetComponentsInChildren(sources);
      NavBuildInput input;
      if (!AddNavMeshSources(sources, input)) continue;
      std::string error;
      const std::unique_ptr<NavMeshData> mesh = NavMeshData::Build(input, error);
      const std::vector<std::uint8_t> bytes = mesh ? nav_bake::Encode(input, *mesh) : std::vector<std::uint8_t>{};
      if (bytes.empty()) {
        std::fprintf(stderr, "make_navmeshes: %s: %s\n", path.c_str(), mesh ? "the tiles cannot be saved" : error.c_str());
        return 1;
      }
      const std::filesystem::path file = std::filesystem::path(outDir) / (scene + nav_bake::kExtension);
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
      std::printf("%s (%d tiles, %zu bytes)\n", file.c_str(), mesh->tileCount(), bytes.size());
    }
  } catch (const ContentError& error) {
    std::fprintf(stderr, "make_navmeshes: %s\n", error.what());
    return 1;
  }
  return 0;
}
