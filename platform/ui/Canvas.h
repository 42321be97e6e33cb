#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RenderMode.h"

namespace engine {

// The root of a UI tree. A screen-space canvas covers the screen: its rectangle is
// the screen size divided by the scale factor (a CanvasScaler on the same object
// sets it; 1 without one), centred on the screen. A world-space canvas is a plane
// in the world whose rectangle is its RectTransform's size around the pivot,
// placed by its Transform; it shows only through the canvas registry's camera
// projection. A canvas below another canvas is an ordinary element of the outer one.
class Canvas final : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Screen-space canvases draw in increasing order, later ones over earlier ones.
  int sortingOrder = 0;

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  // Canvas units to screen pixels, for the current screen.
  float scaleFactor() const;
  float ScaleFactorFor(glm::vec2 screenSize) const;
  // The screen area the canvas covers, in pixels from the lower-left corner.
  Rect pixelRect() const;
  bool isRootCanvas() const;

  // The canvas's own rectangle (the pivot at the origin) and its mapping to world
  // space (to screen pixels for a screen-space canvas), for a screen of that size.
  Rect RootRect(glm::vec2 screenSize) const;
  glm::mat4 RootMatrix(glm::vec2 screenSize) const;
  // Puts a screen-space canvas's Transform where RootMatrix says, so that the world
  // positions of its elements read as screen pixels. Layout does it every frame.
  void PlaceOnScreen(glm::vec2 screenSize);

  // A world point of this canvas on the screen: pixels, and the depth in front of
  // the camera (0 on a screen-space canvas, where world space is the screen).
  // False when it cannot be seen (no projection, or behind the camera).
  bool WorldToScreenPoint(const glm::vec3& world, glm::vec3& screen) const;
};

}  // namespace engine
