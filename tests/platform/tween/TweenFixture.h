#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace engine::tweentest {

// An engine of its own for each test, frames of a fixed 0.1 s, one scene and a
// log of callbacks tagged with the frame they ran in.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  TweenFixture() : engine(Engine::Settings{kFrame, 16}), scene(engine.scenes().CreateScene("Tweens")) {}

  GameObject& Object(const std::string& name) { return GameObject::Create(name, &scene); }
  void Frame() { engine.Tick(kFrame); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  static float ScaleX(const GameObject& object) { return object.transform().localScale().x; }

  // A callback that logs "<label>@<frame>".
  std::function<void()> Note(const std::string& label) {
    return [this, label] { log.push_back(label + "@" + std::to_string(Time::frameCount)); };
  }
  TweenManager& manager() { return TweenManager::Current(); }

  // Declared before the engine: callbacks may still write to it during teardown.
  std::vector<std::string> log;
  Engine engine;
  Scene& scene;
};

}  // namespace engine::tweentest
