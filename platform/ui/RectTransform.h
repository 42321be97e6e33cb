#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a UI element, laid out inside its parent's rectangle: anchors
// (fractions of the parent's rectangle), the pivot (a fraction of its own), the
// pivot's offset from the anchors and the size beyond the anchors' span, all in
// canvas units. It sits beside the object's Transform and drives the x and y of
// its local position; rotation, scale and z stay the Transform's own. Someone
// moving the Transform directly moves the anchored position with it.
class RectTransform final : public Component {
 public:
  void Visit(FieldVisitor& visitor) override;

  const glm::vec2& anchorMin() const { return anchorMin_; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  const glm::vec2& pivot() const { return pivot_; }
  const glm::vec2& anchoredPosition() const;
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetPivot(glm::vec2 value);
  void SetAnchoredPosition(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);

  // The rectangle in the object's own space (the pivot at the origin), in canvas units.
  Rect rect() const;
  // The rectangle's corners in world space (screen pixels on a screen-space canvas):
  // lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(glm::vec3 (&corners)[4]) const;
  // The same corners on the screen, in pixels from the lower-left corner. False when
  // they cannot be seen: no canvas above, or (world space) no camera or behind it.
  bool GetScreenCorners(glm::vec2 (&corners)[4]) const;
  // The bounds of the screen corners, in pixels; empty when they cannot be seen.
  Rect screenRect() const;

  // Where a point of the rectangle's plane (own space) lands on the screen.
  bool LocalPointToScreenPoint(glm::vec2 local, glm::vec2& screen) const;
  // The point of the rectangle's plane under a screen point, in its own space (the
  // pivot at the origin). True when the plane is hit at all, inside the rectangle or not.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // The outermost canvas this element lies on; null when it lies on none.
  Canvas* canvas() const;

  // The own rectangle and the pivot's local position inside a parent's rectangle
  // (given in the parent's own space).
  Rect RectIn(const Rect& parentRect) const;
  glm::vec2 LocalPositionIn(const Rect& parentRect) const;
  // Lays the element out in its parent's rectangle: writes the Transform's local x
  // and y and returns the own rectangle. Canvases do it for every element each frame.
  Rect Layout(const Rect& parentRect);

 private:
  // Takes over a move of the Transform made since the last layout.
  void AdoptTransformMove() const;
  glm::vec2 AnchorReference(const Rect& parentRect) const;
  void WriteLocalPosition(glm::vec2 position, glm::vec2 reference);
  // Re-lays the element out after a change of its values, when it has a canvas.
  void Relayout();

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  mutable glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  // The local x and y last written to the Transform, and the anchor reference point then.
  mutable bool written_ = false;
  mutable glm::vec2 writtenPosition_{0.0f};
  mutable glm::vec2 writtenReference_{0.0f};
};

}  // namespace engine
