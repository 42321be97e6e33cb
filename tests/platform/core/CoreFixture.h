#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Recorder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine::coretest {

// An engine of its own for each test, one scene, and a shared hook log. The
// fixed step equals the default frame time, so every Frame() runs exactly one
// FixedUpdate and the logs stay predictable.
class CoreFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  CoreFixture() : engine(Engine::Settings{kFrame, 16}), scene(engine.scenes().CreateScene("Test")) {}

  GameObject& Object(const std::string& name) { return GameObject::Create(name, &scene); }
  GameObject& Child(const std::string& name, GameObject& parent) { return GameObject::Create(name, parent.transform()); }
  GameObject& InactiveObject(const std::string& name) {
    GameObject& object = Object(name);
    object.SetActive(false);
    return object;
  }
  Recorder& Record(GameObject& object, const std::string& label) { return object.AddComponent<Recorder>(log, label); }

  void Frame(float dt = kFrame) { engine.Tick(dt); }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }
  // The log so far, emptied.
  HookLog Take() { return std::exchange(log, {}); }

  // Declared before the engine: hooks still write to it while the engine tears the scenes down.
  HookLog log;
  Engine engine;
  Scene& scene;
};

}  // namespace engine::coretest
