/*
 * Gets the engine ready to build scenes from the content directory. The store is given its root
 * before anything is read through it, and the physics settings and the scene list follow. A
 * ContentError from any of these steps ends the start with false, before the scene builder is set.
 */
#include "app/ContentStartup.h"

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/BuildListCheck.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/content/ContentError.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsContent.h"

namespace stonewall::app {

bool StartContent(engine::Engine& engine, const Options& options) {
  engine::ResourceStore& store = engine.Module<engine::ResourceStore>();
  try {
    store.SetRoot(options.contentDir);
    store.ValidateAll();
    engine::LoadPhysicsSettings(store);
    // The showroom is a stage of its own, outside the game's build.
    std::vector<std::string> build = options.showroom ? std::vector<std::string>{"Showroom"} : store.LoadBuildList();
    // Done before the list is moved into the scenes; the showroom's single stage is not a game
    // build and skips the check.
    if (!options.showroom) CheckGameBuild(store, build);
    engine.scenes().SetBuildScenes(std::move(build));
  } catch (const engine::ContentError& error) {
    std::cerr << "stonewall: broken content: " << error.what() << '\n';
    return false;
  }
  // The lambda holds a reference to the store, so that module must live as long as scenes can be
  // built.
  engine.scenes().SetSceneBuilder([&store](engine::Scene& scene) { store.BuildScene(scene); });
  engine.Module<engine::AnalyticsClient>().SetDataDir(options.dataDir);
  return true;
}

}  // namespace stonewall::app
