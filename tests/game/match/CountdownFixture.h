#pragma once

#include "BuildPaths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/match/NumberFormat.h"
#include "game/match/VisualTimer.h"
#include "platform/content/Instantiate.h"
#include "platform/content/internal/ObjectTreeReader.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall::timertest {

// The game's countdown widget (content/Prefabs/UI/Countdown.json), read by the real
// content reader with optional changes, under a screen canvas in a level scene.
class CountdownFixture : public ::testing::Test {
 protected:
  static constexpr const char* kTemplate = "Prefabs/UI/Countdown.json";

  CountdownFixture() {
    engine::ResourceStore::Current().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    engine.scenes().CreateScene("Level");
    canvas.AddComponent<engine::Canvas>();
  }

  static nlohmann::json TemplateJson() {
    std::ifstream file(std::string(STONEWALL_SOURCE_CONTENT_DIR) + "/" + kTemplate);
    return nlohmann::json::parse(file);
  }
  static nlohmann::json& ComponentOf(nlohmann::json& object, const std::string& type) {
    for (nlohmann::json& component : object["components"]) {
      if (component["type"] == type) return component;
    }
    ADD_FAILURE() << "no " << type;
    static nlohmann::json none;
    return none;
  }

  // Puts a copy of the (changed) template under the canvas and runs one frame, so
  // that the widget's first frame has passed when a test starts it.
  void Create(const std::function<void(nlohmann::json&)>& change = {}) {
    nlohmann::json document = TemplateJson();
    if (change) change(document);
    engine::ObjectTreeReader reader(engine::ResourceStore::Current(), kTemplate);
    original = reader.ReadTemplate(document);
    widget = &engine::Instantiate(*original, &canvas.transform());
    timer = widget->GetComponent<VisualTimer>();
    ASSERT_NE(timer, nullptr);
    container = &widget->transform().Find("Gauge")->gameObject();
    number = container->transform().Find("Number")->gameObject().GetComponent<engine::Text>();
    fill = container->transform().Find("Fill")->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(number, nullptr);
    ASSERT_NE(fill, nullptr);
    Frame();
  }

  void Frame() { engine.Tick(frameTime); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Runs frames until `done` holds, at most `limit` of them; returns how many ran.
  int FramesUntil(const std::function<bool()>& done, int limit = 10000) {
    int frames = 0;
    while (!done() && frames < limit) {
      Frame();
      ++frames;
    }
    return frames;
  }

  // The remaining times the countdown passes through, stepped as the timer steps.
  static std::vector<float> Remainders(float time, float step) {
    std::vector<float> values;
    for (float remaining = time; remaining > 0.0f;) {
      remaining -= step;
      values.push_back(remaining);
    }
    return values;
  }

  float frameTime = 1.0f / 60.0f;
  engine::Engine engine;
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  std::unique_ptr<engine::GameObject> original;
  engine::GameObject* widget = nullptr;
  VisualTimer* timer = nullptr;
  engine::GameObject* container = nullptr;
  engine::Text* number = nullptr;
  engine::Image* fill = nullptr;
};

}  // namespace stonewall::timertest
