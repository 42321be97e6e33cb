/*
 * Queues scene loads and unloads as requests and carries them out in CompletePending, in the order
 * they were made; CreateScene, MoveToKeptAlive and UnloadAllImmediately act at once. Loaded scenes
 * are owned by loaded_, and active_ is a bare pointer to one of them, so removing a scene has to
 * re-point it. The scene in keptAlive_ stays outside loaded_, which is why a Single load leaves
 * its objects alone and name or index lookups do not find it.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

// Build index -1 marks a scene from outside the build. Handle 0 stays apart from the other scenes'
// handles, which start at 1.
SceneManager::SceneManager() : keptAlive_(std::make_unique<Scene>("DontDestroyOnLoad", -1, 0)) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildScenes(std::vector<std::string> names) { buildScenes_ = std::move(names); }

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(buildScenes_.begin(), buildScenes_.end(), name);
  // With duplicate names the first entry wins.
  return it == buildScenes_.end() ? -1 : static_cast<int>(it - buildScenes_.begin());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("scenes: scene '" + name + "' couldn't be loaded: it is not in the build");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("scenes: the scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: not in the build");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  pending_.push_back({Pending::Kind::Load, buildIndex, mode, 0, operation});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == loaded_.end()) return nullptr;
  const auto pendingUnloads = std::count_if(pending_.begin(), pending_.end(),
                                            [](const Pending& p) { return p.kind == Pending::Kind::Unload; });
  // Unloads already queued count as done, so a run of requests cannot empty the manager: with
  // three scenes loaded, two requests pass (3 - 0, 3 - 1) and the third sees 3 - 2 = 1 and gets
  // null. Queued loads are not counted, and asking twice for one scene counts twice.
  if (static_cast<long>(loaded_.size()) - pendingUnloads <= 1) return nullptr;
  auto operation = std::make_shared<AsyncOperation>();
  pending_.push_back({Pending::Kind::Unload, scene.buildIndex(), LoadSceneMode::Additive, scene.handle(), operation});
  return operation;
}

Scene& SceneManager::CreateScene(const std::string& name) {
  loaded_.push_back(std::make_unique<Scene>(name, -1, nextHandle_++));
  Scene& scene = *loaded_.back();
  if (!active_) active_ = &scene;
  return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
  if (!scene.isLoaded() || &scene == keptAlive_.get()) return false;
  active_ = &scene;
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& scene : loaded_) {
    if (scene->name() == name) return scene.get();
  }
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& scene : loaded_) {
    if (scene->buildIndex() == buildIndex) return scene.get();
  }
  return nullptr;
}

void SceneManager::MoveToKeptAlive(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  Scene* from = root.scene();
  // The whole hierarchy moves, since a scene owns only roots. A root that is already kept alive or
  // has no scene is left as it is.
  if (from == keptAlive_.get() || !from) return;
  auto owned = from->TakeRoot(root);
  if (owned) keptAlive_->AddRoot(std::move(owned));
}

void SceneManager::CompletePending() {
  // Requests made by completion callbacks wait for the next frame boundary.
  std::vector<Pending> batch = std::move(pending_);
  // A moved-from vector has unspecified contents, so it is emptied before callbacks add to it.
  pending_.clear();
  for (Pending& request : batch) {
    if (request.kind == Pending::Kind::Load) {
      LoadImmediately(request.buildIndex, request.mode);
    } else {
      // An earlier request in the batch may have removed the scene already; this one then unloads
      // nothing but still completes.
      auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->handle() == request.sceneHandle; });
      if (it != loaded_.end()) UnloadImmediately(**it);
    }
    request.operation->Complete();
  }
}

void SceneManager::LoadImmediately(int buildIndex, LoadSceneMode mode) {
  // The old scenes go first, newest to oldest, so loaded_ is empty and active_ null until the new
  // scene is added.
  if (mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) UnloadImmediately(*loaded_.back());
  }
  loaded_.push_back(std::make_unique<Scene>(buildScenes_.at(static_cast<std::size_t>(buildIndex)), buildIndex, nextHandle_++));
  Scene& scene = *loaded_.back();
  // Set before the builder runs, so that code it calls already sees the new active scene.
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
  if (builder_) builder_(scene);
  sceneLoaded.Invoke(scene);
}

void SceneManager::UnloadImmediately(Scene& scene) {
  // The loop ends only because DestroyImmediate takes each root out of roots_.
  Engine& engine = Engine::Current();
  while (!scene.roots_.empty()) engine.DestroyImmediate(*scene.roots_.back());
  scene.loaded_ = false;
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
  // Holding the scene here keeps the reference valid past the erase; it is destroyed on return.
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  // The longest-loaded scene that remains takes over.
  if (active_ == &scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

void SceneManager::UnloadAllImmediately() {
  // Dropped requests do not get their Complete() call. Unlike UnloadSceneAsync, this also removes
  // the last scene, then the kept-alive objects.
  pending_.clear();
  while (!loaded_.empty()) UnloadImmediately(*loaded_.back());
  Engine& engine = Engine::Current();
  while (!keptAlive_->roots_.empty()) engine.DestroyImmediate(*keptAlive_->roots_.back());
}

}  // namespace engine
