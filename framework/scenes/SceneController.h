#pragma once
#include <functional>
#include <set>

#include "platform/core/Component.h"

namespace engine {
class Scene;
}

namespace korva {

// Additive scene handling by build index: load on top of what is loaded,
// unload, set the active scene, and reload (keep the boot scene, load the
// configured scene afresh). Loads and unloads finish in later frames.
class SceneController : public engine::Component {
 public:
  int bootSceneBuildIndex = 0;
  int sceneToLoadBuildIndex = 1;

  int BootSceneBuildIndex() const { return bootSceneBuildIndex; }
  int SceneToLoadBuildIndex() const { return sceneToLoadBuildIndex; }

  void Visit(engine::FieldVisitor& visitor) override;

  void ReloadCurrentScene();
  void LoadAdditiveScene();
  // On completion: `onCompleted` first, then (when asked) the scene becomes active.
  void LoadScene(int sceneIndex, std::function<void()> onCompleted, bool isActiveScene);
  void SetActiveScene(int sceneIndex);
  // On completion: `onCompleted` first, then unused assets are released.
  void UnloadScene(engine::Scene& scene, std::function<void()> onCompleted);

 private:
  bool IsLoadedOrLoading(int buildIndex) const;

  // Scenes whose additive load this controller started and that have not
  // arrived yet: they count as loaded, so that a reload loads one copy.
  std::multiset<int> loading;
};

}  // namespace korva
