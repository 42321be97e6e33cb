#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/internal/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace stonewall::testing {

// Reads {"objects": [...]} with the real scene reader (so field names and
// references are the ones content uses), puts the objects in the scene and wakes them.
inline void BuildSceneObjects(engine::Scene& scene, const nlohmann::json& objects, const std::string& file) {
  engine::ObjectTreeReader reader(engine::ResourceStore::Current(), file);
  std::vector<std::unique_ptr<engine::GameObject>> roots = reader.ReadScene({{"objects", objects}});
  std::vector<engine::GameObject*> attached;
  for (auto& root : roots) attached.push_back(&engine::GameObject::Attach(std::move(root), scene));
  for (engine::GameObject* root : attached) root->Wake();
}

inline engine::GameObject& FindInScene(engine::Scene& scene, const std::string& path) {
  engine::GameObject* object = scene.Find(path);
  EXPECT_NE(object, nullptr) << path;
  return *object;
}

template <typename T>
T& GetInScene(engine::Scene& scene, const std::string& path) {
  T* component = FindInScene(scene, path).GetComponent<T>();
  EXPECT_NE(component, nullptr) << path;
  return *component;
}

}  // namespace stonewall::testing
