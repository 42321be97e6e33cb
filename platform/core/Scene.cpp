/*
 * Looks up objects by path and moves root ownership in and out of the scene. Find matches the
 * first path segment against the roots and leaves the rest to that root's transform.
 */
#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { roots_.clear(); }

GameObject* Scene::Find(const std::string& path) const {
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName || root->destroyQueued_) continue;
    if (slash == std::string::npos) return root.get();
    // A failed search moves on to the next root, since several may share a name.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
  // Must come before the move, which leaves `object` null.
  object->SetSceneRecursive(this);
  roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(const GameObject& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

}  // namespace engine
