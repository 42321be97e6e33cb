/*
 * Holds a scene's root objects and searches them, in root order, for objects or components. Roots
 * queued for destruction stay in the list until they are removed, but the searches pass over them.
 * The list changes through private calls open to the friend classes.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

// A loaded scene: it owns its root objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }  // -1 for scenes outside the build
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::size_t rootCount() const { return roots_.size(); }
  // Unlike the searches, this list and rootCount() include roots queued for destruction.
  const std::vector<std::unique_ptr<GameObject>>& rootObjects() const { return roots_; }

  // "Root/Child/Grandchild"; null when there is no such object.
  GameObject* Find(const std::string& path) const;

  template <typename T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (root->destroyQueued_) continue;
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  // `out` is not cleared here, and each root's search receives the same vector.
  template <typename T>
  void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (!root->destroyQueued_) root->GetComponentsInChildren<T>(out, includeInactive);
    }
  }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Engine;

  void AddRoot(std::unique_ptr<GameObject> object);
  // Hands ownership to the caller, who destroys the object by dropping the result. Returns null if
  // the object is not a root here.
  std::unique_ptr<GameObject> TakeRoot(const GameObject& object);

  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
