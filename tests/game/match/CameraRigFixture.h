#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/SceneFromJson.h"
#include "platform/camera/CameraFixture.h"
#include "platform/content/internal/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"

namespace stonewall::cameratest {

// The camera fixture, plus level-scene objects read from JSON by the real
// scene reader, so that field names and scene references are the ones content uses.
class CameraRigFixture : public engine::cameratest::CameraFixture {
 protected:
  // Reads {"objects": [...]} and puts the objects in the scene, woken.
  void Build(const nlohmann::json& objects) { stonewall::testing::BuildSceneObjects(scene, objects, "Scenes/Level.json"); }

  engine::GameObject& Find(const std::string& path) { return stonewall::testing::FindInScene(scene, path); }
  template <typename T>
  T& Get(const std::string& path) {
    return stonewall::testing::GetInScene<T>(scene, path);
  }
};

}  // namespace stonewall::cameratest
