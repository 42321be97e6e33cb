/*
 * Stops a start with unusable content by checking the build list first and then counting Boot
 * components in the boot scene's object trees. The first fault found throws, so a normal return
 * means that all the checks passed.
 */
#include "app/BuildListCheck.h"

#include <memory>

#include "game/flow/Boot.h"
#include "platform/content/ContentError.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/GameObject.h"

namespace stonewall::app {
namespace {

constexpr const char* kBootScene = "Boot";
constexpr const char* kBuildListFile = "Scenes/BuildList.json";

}  // namespace

void CheckGameBuild(engine::ResourceStore& store, const std::vector<std::string>& buildList) {
  // This must come first, since front() on an empty vector is undefined.
  if (buildList.empty()) {
    throw engine::ContentError(kBuildListFile, "/scenes",
                               "no scenes to play (a missing or empty build list; is the content folder right?)");
  }
  if (buildList.front() != kBootScene) {
    throw engine::ContentError(kBuildListFile, "/scenes/0",
                               "the first scene must be \"Boot\", which starts the game, not \"" + buildList.front() + "\"");
  }
  const std::string bootFile = std::string("Scenes/") + kBootScene + ".json";
  int boots = 0;
  const std::vector<std::unique_ptr<engine::GameObject>> trees = store.ReadScene(kBootScene);
  for (std::size_t i = 0; i < trees.size(); ++i) {
    std::vector<Boot*> found;
    trees[i]->GetComponentsInChildren(found, true);
    boots += static_cast<int>(found.size());
    // Checked inside the loop so that the error names the object whose tree takes the count past
    // one; two in the same tree are caught as well.
    if (boots > 1) {
      throw engine::ContentError(bootFile, "/objects/" + std::to_string(i),
                                 "a second Boot component: the game has exactly one");
    }
  }
  if (boots == 0) throw engine::ContentError(bootFile, "/objects", "no Boot component: nothing would start the game");
}

}  // namespace stonewall::app
