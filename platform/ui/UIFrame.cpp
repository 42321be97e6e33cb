/*
 * Works out where one UI element lies without walking its whole canvas. ComputeUIFrame finds the
 * outermost canvas, takes that canvas's matrix and rectangle, and applies each object on the path
 * down to the element. The result is computed afresh from the anchored values and the screen size
 * passed in.
 */
#include "platform/ui/UIFrame.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Canvas* RootCanvasOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* o = &object; o; o = o->parent()) {
    // No stop at the first match: a canvas higher up overwrites a nested one.
    if (Canvas* canvas = o->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

namespace {

void FrameBelow(const GameObject& object, const Canvas& root, glm::vec2 screenSize, UIFrame& frame) {
  if (&object == &root.gameObject()) {
    frame.toWorld = root.RootMatrix(screenSize);
    frame.rect = root.RootRect(screenSize);
    return;
  }
  // The parents are resolved first, so `frame` holds the direct parent's values when this object
  // applies its own.
  FrameBelow(*object.parent(), root, screenSize, frame);
  const Transform& transform = object.transform();
  if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
    // The position needs the parent's rectangle, so it is taken before frame.rect is overwritten.
    const glm::vec2 position = rect->LocalPositionIn(frame.rect);
    frame.rect = rect->RectIn(frame.rect);
    frame.toWorld = frame.toWorld * UILocalMatrix(transform, position);
  } else {
    // A plain object inside a canvas passes its parent's rectangle on.
    frame.toWorld = frame.toWorld * UILocalMatrix(transform, glm::vec2(transform.localPosition()));
  }
}

}  // namespace

bool ComputeUIFrame(const GameObject& object, glm::vec2 screenSize, UIFrame& frame) {
  Canvas* root = RootCanvasOf(object);
  frame = UIFrame{};
  if (!root) return false;
  frame.canvas = root;
  FrameBelow(object, *root, screenSize, frame);
  return true;
}

glm::mat4 UILocalMatrix(const Transform& transform, glm::vec2 position) {
  const glm::vec3 translation(position, transform.localPosition().z);
  // Read from right to left: scale, then rotation, then translation.
  return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(transform.localRotation()) *
         glm::scale(glm::mat4(1.0f), transform.localScale());
}

glm::vec2 UIScreenSize() { return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}; }

}  // namespace engine
