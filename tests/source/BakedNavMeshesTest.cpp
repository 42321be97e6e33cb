/*
 * Walks the scenes listed in the source content folder, gathers each one's navigation sources into
 * a build input and decodes the committed mesh file against that same input. A scene whose sources
 * add nothing to the input is skipped before its file is looked up. A missing file ends the test
 * at once, while a mesh that fails to decode is reported and the loop goes on.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ResourcePath.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshBake.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshWorld.h"

namespace stonewall::source {
namespace {

// Every scene of the content that has navigation sources comes with a baked mesh
// made from exactly the geometry it holds now, so no level builds its mesh when it loads.
TEST(BakedNavMeshesTest, EveryLevelLoadsItsBakedMesh) {
  engine::Engine engine;
  engine::ResourceStore& store = engine.Module<engine::ResourceStore>();
  store.SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
  int baked = 0;
  for (const std::string& path : store.ListResources("Scenes", ".json")) {
    // "Scenes/BuildList" becomes "BuildList", the form that the skip below, ReadScene and the mesh
    // path take.
    const std::string scene = path.substr(std::string("Scenes/").size());
    if (scene == "BuildList") continue;
    std::vector<engine::NavMeshSource*> sources;
    // The roots own the objects that the raw pointers in sources point into, so they have to stay
    // alive until the input is no longer used.
    const std::vector<std::unique_ptr<engine::GameObject>> roots = store.ReadScene(scene);
    for (const auto& root : roots) root->GetComponentsInChildren(sources);
    engine::NavBuildInput input;
    input.settings = engine::NavMeshWorld::Current().buildSettings;
    if (!engine::AddNavMeshSources(sources, input)) continue;
    const auto file = engine::ResolveResourceFile(store.root(), engine::nav_bake::ResourcePath(scene),
                                                  engine::nav_bake::kExtension);
    ASSERT_FALSE(file.empty()) << scene << " has no baked navigation mesh: run make_navmeshes (tools/README.md)";
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    EXPECT_NE(engine::nav_bake::Decode(input, bytes, error), nullptr) << scene << ": " << error;
    ++baked;
  }
  // Guards against a listing that finds few or no scenes, which would let the loop pass without
  // checking much.
  EXPECT_GE(baked, 10);
}

}  // namespace
}  // namespace stonewall::source
