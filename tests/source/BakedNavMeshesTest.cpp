#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshWorld.h"

namespace stonewall::source {
namespace {

// Every scene of the content that has navigation sources comes with a baked mesh
// made from exactly the geometry it holds now: its objects put in a scene as a
// load puts them, the navigation world loads the bake instead of building.
TEST(BakedNavMeshesTest, EveryLevelLoadsItsBakedMesh) {
  engine::Engine engine;
  engine::ResourceStore& store = engine.Module<engine::ResourceStore>();
  store.SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
  engine::NavMeshWorld& world = engine::NavMeshWorld::Current();
  int baked = 0;
  for (const std::string& path : store.ListResources("Scenes", ".json")) {
    const std::string name = path.substr(std::string("Scenes/").size());
    if (name == "BuildList") continue;
    engine::Scene& scene = engine.scenes().CreateScene(name);
    for (auto& root : store.ReadScene(name)) engine::GameObject::Attach(std::move(root), scene);
    if (!scene.FindComponent<engine::NavMeshSource>()) continue;
    ASSERT_TRUE(world.BuildFromScene(scene)) << name << ": " << world.lastError();
    EXPECT_TRUE(world.meshFromBake()) << name
                                      << " builds its navigation mesh: run make_navmeshes again (tools/README.md)";
    ++baked;
  }
  EXPECT_GE(baked, 10);
}

}  // namespace
}  // namespace stonewall::source
