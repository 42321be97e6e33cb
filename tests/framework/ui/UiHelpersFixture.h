#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SceneFromJson.h"
#include "platform/content/internal/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"
#include "platform/ui/UiFixture.h"

namespace korva::uitest {

// The UI fixture with frames of 0.1 s and scene objects read from JSON by the real
// scene reader, so that field names and references are the ones content uses.
class UiHelpersFixture : public engine::uitest::UiFixture {
 protected:
  static constexpr float kFrame = 0.1f;

  // Reads {"objects": [...]} into the scene and wakes the objects.
  void Build(const nlohmann::json& objects) { stonewall::testing::BuildSceneObjects(scene, objects, "Scenes/Screen.json"); }

  engine::GameObject& Find(const std::string& path) { return stonewall::testing::FindInScene(scene, path); }
  template <typename T>
  T& Get(const std::string& path) {
    return stonewall::testing::GetInScene<T>(scene, path);
  }

  void Frame() { engine.Tick(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
};

}  // namespace korva::uitest
