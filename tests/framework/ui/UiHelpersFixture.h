#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/content/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"
#include "platform/ui/UiFixture.h"

namespace korva::uitest {

// The UI fixture with frames of 0.1 s and scene objects read from JSON by the real
// scene reader, so that field names and references are the ones content uses.
class UiHelpersFixture : public engine::uitest::UiFixture {
 protected:
  static constexpr float kFrame = 0.1f;

  // Reads {"objects": [...]} into the scene and wakes the objects.
  void Build(const nlohmann::json& objects) {
    engine::ObjectTreeReader reader(engine::ResourceStore::Current(), "Scenes/Screen.json");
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

  void Frame() { engine.Tick(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
};

}  // namespace korva::uitest
