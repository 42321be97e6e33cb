#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimationEventReceiver.h"
#include "platform/content/internal/JsonFieldReader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine::animtest {

struct SeenEvent {
  std::string function;
  long frame;
  std::string state;  // playing as the event came
};

// Logs the events it gets; handles all but "Unknown".
class EventRecorder : public Component, public IAnimationEventReceiver {
 public:
  explicit EventRecorder(std::vector<SeenEvent>& log) : log_(log) {}
  bool OnAnimationEvent(const std::string& function) override {
    const Animator* animator = gameObject().GetComponent<Animator>();
    log_.push_back({function, Time::frameCount, animator->currentStateName()});
    if (onEvent) onEvent(function);
    return function != "Unknown";
  }
  std::function<void(const std::string&)> onEvent;

 private:
  std::vector<SeenEvent>& log_;
};

// A controller read from the "fields" object of a controller file, by the content reader.
inline std::shared_ptr<AnimatorController> ControllerFromJson(const std::string& fields) {
  auto controller = std::make_shared<AnimatorController>();
  FieldReadContext context;
  context.file = "test";
  context.referencesAllowed = false;
  ReadFields(context, nlohmann::json::parse(fields), "/fields", [&](FieldVisitor& v) { controller->Visit(v); });
  return controller;
}

// An engine of its own with frames of 0.1 s, and a rig: "Rig" (the animator, an event
// recorder) with "Body" at (0, 1, 0) and "Body/ArmL" at (-0.5, 0, 0) below it.
class AnimatorFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  AnimatorFixture()
      : engine(Engine::Settings{kFrame, 16}),
        scene(engine.scenes().CreateScene("Anim")),
        rig(GameObject::Create("Rig", &scene)),
        body(GameObject::Create("Body", rig.transform())),
        arm(GameObject::Create("ArmL", body.transform())) {
    body.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    arm.transform().SetLocalPosition({-0.5f, 0.0f, 0.0f});
    rig.AddComponent<EventRecorder>(events);
  }

  Animator& Animate(const std::string& controllerFields) {
    Animator& animator = rig.AddComponent<Animator>();
    animator.controller = ControllerFromJson(controllerFields);
    return animator;
  }

  void Frame(float dt = kFrame) { engine.Tick(dt); }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }
  // Counts the frames that follow as 1, 2, ... in TakeEvents.
  void StartCounting() { origin = Time::frameCount; }
  // The events so far as "<function>@<frame>:<state>", emptied.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    for (const SeenEvent& e : std::exchange(events, {})) {
      out.push_back(e.function + "@" + std::to_string(e.frame - origin) + ":" + e.state);
    }
    return out;
  }
  // ArmL's rotation about X, in degrees (-180, 180].
  float ArmPitch() const {
    const glm::quat q = arm.transform().localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
  }

  // Declared before the engine: receivers still write to it during teardown.
  std::vector<SeenEvent> events;
  long origin = 0;
  Engine engine;
  Scene& scene;
  GameObject& rig;
  GameObject& body;
  GameObject& arm;
};

}  // namespace engine::animtest
