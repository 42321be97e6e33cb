#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/camera/CameraFixture.h"
#include "platform/content/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"

namespace stonewall::cameratest {

// The camera fixture, plus level-scene objects read from JSON by the real
// scene reader, so that field names and scene references are the ones content uses.
class CameraRigFixture : public engine::cameratest::CameraFixture {
 protected:
  // Reads {"objects": [...]} and puts the objects in the scene, woken.
  void Build(const nlohmann::json& objects) {
    engine::ObjectTreeReader reader(engine::ResourceStore::Current(), "Scenes/Level.json");
    std::vector<std::unique_ptr<engine::GameObject>> roots = reader.ReadScene({{"objects", objects}});
    std::vector<engine::GameObject*> attached;
    for (auto& root : roots) attached.push_back(&engine::GameObject::Attach(std::move(root), scene));
    for (engine::GameObject* root : attached) root->Wake();
  }

  engine::GameObject& Find(const std::string& path) {
    engine::GameObject* object = scene.Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  template <typename T>
  T& Get(const std::string& path) {
    T* component = Find(path).GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
  }
};

}  // namespace stonewall::cameratest
