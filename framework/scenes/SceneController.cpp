/*
 * Loads and unloads scenes on top of each other through asynchronous operations whose callbacks
 * carry on the work. The set of pending loads is shared between LoadScene, which fills and empties
 * it, and IsLoadedOrLoading, which lets LoadAdditiveScene skip a scene that is present or on its
 * way. Callbacks hold a checked reference, since the controller may be gone when they run.
 */
#include "framework/scenes/SceneController.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(SceneController);

void SceneController::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("bootSceneBuildIndex", bootSceneBuildIndex);
  visitor.Field("sceneToLoadBuildIndex", sceneToLoadBuildIndex);
}

void SceneController::LoadScene(int sceneIndex, std::function<void()> onCompleted, bool isActiveScene) {
  auto operation = engine::Engine::Current().scenes().LoadSceneAsync(sceneIndex, engine::LoadSceneMode::Additive);
  if (!operation) return;
  loading.insert(sceneIndex);
  engine::Ref<SceneController> self(this);
  operation->OnCompleted([self, sceneIndex, onCompleted = std::move(onCompleted), isActiveScene] {
    // Erases one entry through an iterator, because erasing by value would drop every pending load
    // of this index: {1, 1} must become {1}.
    if (SceneController* controller = self.Get()) controller->loading.erase(controller->loading.find(sceneIndex));
    if (onCompleted) onCompleted();
    // Tested again, as onCompleted may have destroyed the controller.
    if (isActiveScene && self) self->SetActiveScene(sceneIndex);
  });
}

void SceneController::SetActiveScene(int sceneIndex) {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  // An index outside the build list makes at() throw; a negative one becomes a huge unsigned value
  // and throws too.
  const std::string& name = scenes.buildScenes().at(static_cast<std::size_t>(sceneIndex));
  if (engine::Scene* scene = scenes.GetSceneByName(name)) scenes.SetActiveScene(*scene);
}

void SceneController::UnloadScene(engine::Scene& scene, std::function<void()> onCompleted) {
  auto operation = engine::Engine::Current().scenes().UnloadSceneAsync(scene);
  if (!operation) return;
  operation->OnCompleted([onCompleted = std::move(onCompleted)] {
    if (onCompleted) onCompleted();
    engine::ResourceStore::Current().UnloadUnusedAssets();
  });
}

bool SceneController::IsLoadedOrLoading(int buildIndex) const {
  if (loading.count(buildIndex) > 0) return true;
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    if (scenes.GetSceneAt(i).buildIndex() == buildIndex) return true;
  }
  return false;
}

void SceneController::LoadAdditiveScene() {
  if (IsLoadedOrLoading(sceneToLoadBuildIndex)) return;
  LoadScene(sceneToLoadBuildIndex, nullptr, true);
}

void SceneController::ReloadCurrentScene() {
  engine::SceneManager& scenes = engine::Engine::Current().scenes();
  engine::Ref<SceneController> self(this);
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    engine::Scene& scene = scenes.GetSceneAt(i);
    if (scene.buildIndex() == bootSceneBuildIndex) continue;
    // When several scenes unload, each completion asks for the load, but the pending entry left by
    // the first turns the later requests into no-ops.
    UnloadScene(scene, [self] {
      if (self) self->LoadAdditiveScene();
    });
  }
  // With nothing to unload no callback would come, so this call starts the load. It does nothing
  // while the old scene is still listed.
  LoadAdditiveScene();
}

}  // namespace korva
