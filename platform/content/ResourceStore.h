#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/AudioClip.h"
#include "platform/content/Prefab.h"
#include "platform/content/Sprite.h"
#include "platform/content/TemplateAsset.h"

namespace engine {

class Scene;
class SceneManager;

// The content root's assets by resource path ("Prefabs/FX/Crack"), each loaded once
// and shared. A load returns null when the file does not exist and throws
// ContentError when it is broken. An engine module:
// Engine::Current().Module<ResourceStore>().
class ResourceStore {
 public:
  ResourceStore() = default;
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  // The current engine's store.
  static ResourceStore& Current();

  // Points the store at a content root, forgets what it had loaded and applies the
  // root's layer names (Settings/Layers.json) over the built-in ones.
  void SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& root() const { return root_; }

  std::shared_ptr<TemplateAsset> LoadTemplate(const std::string& path);  // path.json
  template <typename T>
  Prefab<T> LoadPrefab(const std::string& path) {
    return Prefab<T>(LoadTemplate(path));
  }
  std::shared_ptr<Sprite> LoadSprite(const std::string& path);        // path.png
  std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);  // path.wav
  std::shared_ptr<TextAsset> LoadText(const std::string& path);       // path.<any extension>
  std::shared_ptr<DataAsset> LoadDataAsset(const std::string& path);  // path.json
  // Null also when the asset is of another type.
  template <typename T>
    requires std::is_base_of_v<DataAsset, T>
  std::shared_ptr<T> LoadDataAsset(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadDataAsset(path));
  }

  // Every sprite, audio clip or data asset of type T in a folder and its subfolders,
  // ordered by resource path.
  template <typename T>
  std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder);

  // Resource paths (without extension) of the files with that extension in a folder
  // and its subfolders, sorted; empty when the folder does not exist.
  std::vector<std::string> ListResources(const std::string& folder, const std::string& extension) const;

  // Forgets the assets that nobody outside the store holds.
  void UnloadUnusedAssets();
  std::size_t loadedCount() const;

  // Loads every template (Prefabs/), data asset (ScriptableObjects/) and scene
  // (Scenes/) and the build list, throwing the first ContentError found.
  void ValidateAll();

  // The build's scene names (Scenes/BuildList.json), each checked to have its file;
  // empty when the root has no build list.
  std::vector<std::string> LoadBuildList();

  // Fills a scene being loaded from Scenes/<name>.json: builds every object first,
  // points the references, then wakes the active objects in tree order.
  void BuildScene(Scene& scene);
  // Gives the scene manager the build list and this store as its scene builder.
  void InstallScenes(SceneManager& scenes);
  // A scene's objects as template trees (nothing registered or woken), for
  // checks of what a scene holds before it is loaded.
  std::vector<std::unique_ptr<GameObject>> ReadScene(const std::string& name);

 private:
  template <typename T>
  using Cache = std::map<std::string, std::shared_ptr<T>>;

  void RequireRoot() const;
  // Reads a scene as ReadScene does, throwing its first ContentError, without
  // copying the templates it instances.
  void CheckScene(const std::string& name);
  void ApplyLayerNames();

  std::filesystem::path root_;
  Cache<TemplateAsset> templates_;
  Cache<Sprite> sprites_;
  Cache<AudioClip> clips_;
  Cache<TextAsset> texts_;
  Cache<DataAsset> dataAssets_;
};

template <typename T>
std::vector<std::shared_ptr<T>> ResourceStore::LoadAll(const std::string& folder) {
  std::vector<std::shared_ptr<T>> out;
  if constexpr (std::is_same_v<T, Sprite>) {
    for (const std::string& path : ListResources(folder, ".png")) out.push_back(LoadSprite(path));
  } else if constexpr (std::is_same_v<T, AudioClip>) {
    for (const std::string& path : ListResources(folder, ".wav")) out.push_back(LoadAudioClip(path));
  } else {
    static_assert(std::is_base_of_v<DataAsset, T>, "LoadAll loads sprites, audio clips and data assets");
    for (const std::string& path : ListResources(folder, ".json")) {
      if (auto asset = std::dynamic_pointer_cast<T>(LoadDataAsset(path))) out.push_back(std::move(asset));
    }
  }
  return out;
}

}  // namespace engine
