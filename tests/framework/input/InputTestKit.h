#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "../FrameworkTestKit.h"
#include "framework/events/CallbackKeys.h"
#include "framework/input/IWorldUIRayReceiver.h"
#include "framework/input/WorldUIRayReceiver.h"
#include "platform/core/Scene.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace korva::fwtest {

constexpr int kWorldUILayer = 13;
constexpr int kWorldUIMask = 1 << kWorldUILayer;

// A world-UI receiver that writes its name into a shared record.
class NamedReceiver : public engine::Component, public IWorldUIRayReceiver {
 public:
  std::vector<std::string>* record = nullptr;
  void Receive() override { record->push_back(gameObject().name() + " received"); }
};

// The framework initialised on a 540x960 screen, one scene for the UI, a pinhole
// camera for world-space canvases, and one record in which the bus's input events
// and the "Ray received" log lines appear in the order they happen.
class InputFixture : public FrameworkTest {
 protected:
  static constexpr float kFrame = 0.25f;  // exact in binary: sums of frame times stay exact

  InputFixture() : scene(engine.scenes().CreateScene("Input")) {
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    engine::Log::SetSink([this](engine::Log::Level, const std::string& line) {
      logLines.push_back(line);
      if (line == "Ray received") record.push_back(line);
    });
    engine.Module<engine::CanvasRegistry>().SetWorldToScreen(Pinhole);
  }

  // Initialises the framework and records its input events from the bus.
  void StartFramework() {
    fw.instance->Initialize();
    for (const char* key : {CallbackKeys::OnInputStart, CallbackKeys::OnInputStop, CallbackKeys::OnInput,
                            CallbackKeys::OnSwipeRight, CallbackKeys::OnSwipeLeft, CallbackKeys::OnSwipeUp,
                            CallbackKeys::OnSwipeDown}) {
      const std::string name = key;
      fw.bus->Subscribe(name, CallbackSystem::Handler([this, name](const EventParams*) { record.push_back(name); }));
    }
  }

  // A camera at the origin looking along +z, 500 pixels of focal length, centred on the screen.
  static glm::vec3 Pinhole(const glm::vec3& world) {
    return {270.0f + 500.0f * world.x / world.z, 480.0f + 500.0f * world.y / world.z, world.z};
  }

  engine::Canvas& ScreenCanvas(const std::string& name) {
    engine::GameObject& object = engine::GameObject::Create(name, &scene);
    object.AddComponent<engine::RectTransform>();
    return object.AddComponent<engine::Canvas>();
  }

  // An element of that size (canvas units) centred at an offset from its parent's
  // centre, or stretched over the whole parent when `size` is zero.
  engine::RectTransform& Element(const std::string& name, engine::GameObject& parent, glm::vec2 offset = {0, 0},
                                 glm::vec2 size = {0, 0}) {
    engine::GameObject& object = engine::GameObject::Create(name, parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    const bool stretch = size == glm::vec2(0.0f);
    rect.SetAnchorMin(stretch ? glm::vec2(0.0f) : glm::vec2(0.5f));
    rect.SetAnchorMax(stretch ? glm::vec2(1.0f) : glm::vec2(0.5f));
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return rect;
  }

  // A world-space label 40 by 40 units at that distance (it covers the whole
  // screen) on a layer, with a receiver on its face.
  template <typename Receiver = WorldUIRayReceiver>
  Receiver& WorldLabel(const std::string& name, float distance, int layer = kWorldUILayer) {
    engine::GameObject& object = engine::GameObject::Create(name + "Canvas", &scene);
    object.transform().SetPosition({0, 0, distance});
    object.AddComponent<engine::RectTransform>().SetSizeDelta({40, 40});
    object.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    engine::GameObject& face = Element(name, object).gameObject();
    face.SetLayer(layer);
    face.AddComponent<engine::Image>();
    return face.AddComponent<Receiver>();
  }

  NamedReceiver& NamedLabel(const std::string& name, float distance, int layer = kWorldUILayer) {
    NamedReceiver& receiver = WorldLabel<NamedReceiver>(name, distance, layer);
    receiver.record = &record;
    return receiver;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kFrame);
  }

  using Record = std::vector<std::string>;

  engine::Scene& scene;
  FrameworkObject fw;
  Record record;
};

}  // namespace korva::fwtest
