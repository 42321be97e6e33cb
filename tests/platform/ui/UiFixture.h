#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine::uitest {

// Records every pointer event its element receives, as "down@x,y" and so on.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  std::vector<std::string> events;
  std::vector<PointerEventData> data;

  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    events.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)) + "," +
                     std::to_string(static_cast<int>(e.position.y)));
    data.push_back(e);
  }
};

// An engine with one scene on a 540x960 screen; canvases laid out for 1080x1920
// (scale 0.5, so one canvas unit is half a pixel).
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : scene(engine.scenes().CreateScene("UI")) { SetScreen(540, 960); }
  ~UiFixture() override { SetScreen(540, 960); }

  static void SetScreen(int width, int height) {
    Screen::width = width;
    Screen::height = height;
  }

  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool scaled = true) {
    GameObject& object = GameObject::Create(name, &scene);
    object.AddComponent<RectTransform>();
    if (scaled) object.AddComponent<CanvasScaler>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  // An element with a rectangle; anchors at one point unless both are given.
  RectTransform& Element(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                         glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject& object = GameObject::Create(name, parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }
  // A centred box of that size (canvas units) at that offset from the parent's centre, with an image.
  Image& Box(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
    RectTransform& rect = Element(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    return rect.gameObject().AddComponent<Image>();
  }

  EventSystem& events() { return EventSystem::Current(); }
  void Down(glm::vec2 at, int id = 0) { events().Pointer(PointerPhase::Down, id, at); }
  void Move(glm::vec2 at, int id = 0) { events().Pointer(PointerPhase::Move, id, at); }
  void Up(glm::vec2 at, int id = 0) { events().Pointer(PointerPhase::Up, id, at); }

  Engine engine;
  Scene& scene;
};

}  // namespace engine::uitest
