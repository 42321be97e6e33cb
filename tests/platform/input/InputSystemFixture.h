#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/IStickTarget.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine::inputtest {

// A full-screen element that records the pointer events it gets, as
// "down 0 @135,240", and offers itself as the stick, centred at (270, 200) with a
// reach of 50 by 40 pixels.
class StickProbe : public Behaviour,
                   public IPointerDownHandler,
                   public IDragHandler,
                   public IPointerUpHandler,
                   public IStickTarget {
 public:
  static constexpr glm::vec2 kCentre{270, 200};
  static constexpr glm::vec2 kReach{50, 40};

  std::vector<std::string> events;

  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  bool StickScreenArea(glm::vec2& centre, glm::vec2& reach) const override {
    centre = kCentre;
    reach = kReach;
    return true;
  }

  std::vector<std::string> Take() { return std::exchange(events, {}); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    events.push_back(std::string(what) + " " + std::to_string(e.pointerId) + " @" + Number(e.position.x) + "," +
                     Number(e.position.y));
  }
  static std::string Number(float v) {
    // Whole pixels, or one decimal where the position falls between them.
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string out = text;
    if (out.size() > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
    return out;
  }
};

// An engine with the input module listening to an offscreen SDL window (its
// event queue is what the tests post to) and a 540x960 screen holding the probe.
class InputSystemFixture : public ::testing::Test {
 protected:
  InputSystemFixture() : scene(engine.scenes().CreateScene("Input")) {
    Screen::width = 540;
    Screen::height = 960;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    GameObject& canvas = GameObject::Create("Canvas", &scene);
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& pad = GameObject::Create("Pad", canvas.transform());
    auto& rect = pad.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    pad.AddComponent<Image>();
    probe = &pad.AddComponent<StickProbe>();
  }
  ~InputSystemFixture() override { input.Detach(); }

  void SetUp() override {
    if (!window.Open(WindowSettings{})) GTEST_SKIP() << "no SDL window, not even offscreen";
    // The window's own size is the screen here; the renderer keeps them equal in the game.
    const glm::ivec2 pixels = window.drawableSize();
    Screen::width = pixels.x;
    Screen::height = pixels.y;
    input.Attach(window);
    Pump();
    probe->Take();
  }

  void Pump() { window.PumpEvents(); }

  Engine engine;
  Scene& scene;
  SdlWindow window;
  InputSystem& input = engine.Module<InputSystem>();
  StickProbe* probe = nullptr;
};

}  // namespace engine::inputtest
