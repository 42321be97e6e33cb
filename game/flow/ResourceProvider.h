#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/flow/IService.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Prefab.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"

namespace stonewall {

// The game's thin access to the resource store.
class ResourceProvider : public IService {
 public:
  // The template of type T stored under `path`; empty when there is none.
  template <typename T>
  engine::Prefab<T> GetResourcePrefab(const std::string& path) const {
    return Store().LoadPrefab<T>(path);
  }

  // A copy of the template as it stands (its own position and rotation, no parent).
  template <typename T>
  T* GetResourceInstance(const std::string& path) const {
    return engine::Instantiate(GetResourcePrefab<T>(path));
  }

  // A copy at a world position, with no rotation.
  template <typename T>
  T* GetResourceInstance(const std::string& path, const glm::vec3& position) const {
    return engine::Instantiate(GetResourcePrefab<T>(path), position, glm::quat(1, 0, 0, 0));
  }

  // Every asset of type T under the folder, in the store's order.
  template <typename T>
  std::vector<std::shared_ptr<T>> LoadAll(const std::string& path) const {
    return Store().LoadAll<T>(path);
  }

  std::shared_ptr<engine::TextAsset> LoadText(const std::string& path) const { return Store().LoadText(path); }

 private:
  static engine::ResourceStore& Store() { return engine::Engine::Current().Module<engine::ResourceStore>(); }
};

}  // namespace stonewall
