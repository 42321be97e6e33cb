#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Loads scenes of the build by name or index, replacing or additively; loads
// complete between frames and are seen by the next frame.
class SceneManager {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void SetBuildScenes(std::vector<std::string> names);
  // Fills a scene being loaded from its stored description (by the scene's name).
  void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  int sceneCountInBuildSettings() const { return static_cast<int>(buildScenes_.size()); }
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  int BuildIndexOf(const std::string& name) const;

  // Null (with an error line) when the scene is not in the build.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Null when the scene is not loaded or is the last loaded scene.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

  // An empty scene outside the build, loaded at once and made active when none is.
  Scene& CreateScene(const std::string& name);

  // Loaded scenes, without the scene of kept-alive objects.
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene& GetSceneAt(int index) const { return *loaded_.at(static_cast<std::size_t>(index)); }
  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene& scene);
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene& KeptAliveScene() { return *keptAlive_; }
  void MoveToKeptAlive(GameObject& object);

  // Completes the loads and unloads requested before this call (the engine calls it between frames).
  void CompletePending();
  bool HasPending() const { return !pending_.empty(); }
  void UnloadAllImmediately();

  // Raised after a scene has been loaded and filled.
  HandlerList<Scene&> sceneLoaded;

 private:
  struct Pending {
    enum class Kind { Load, Unload } kind;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;  // not the address: a later scene may reuse an unloaded one's
    std::shared_ptr<AsyncOperation> operation;
  };

  void UnloadImmediately(Scene& scene);
  void LoadImmediately(int buildIndex, LoadSceneMode mode);

  std::vector<std::string> buildScenes_;
  SceneBuilder builder_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> keptAlive_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  int nextHandle_ = 1;
};

}  // namespace engine
