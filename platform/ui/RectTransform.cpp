/*
 * Lays a UI element out from its anchors, pivot, anchored position and size delta, and answers
 * where it lies in its own space, in the world and on the screen. Layout writes a Transform
 * position and remembers it; if the Transform later differs, someone else moved it, and
 * AdoptTransformMove folds that move into the anchored position. The setters therefore adopt
 * first, then store, then relayout. The rectangle itself is not stored: the queries compute a
 * fresh UIFrame each time, and fall back or report failure when there is none.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFrame.h"
#include "platform/ui/UIPlaneMapping.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RectTransform);

void RectTransform::Visit(FieldVisitor& visitor) {
  visitor.Field("anchorMin", anchorMin_);
  visitor.Field("anchorMax", anchorMax_);
  visitor.Field("pivot", pivot_);
  visitor.Field("anchoredPosition", anchoredPosition_);
  visitor.Field("sizeDelta", sizeDelta_);
}

const glm::vec2& RectTransform::anchoredPosition() const {
  AdoptTransformMove();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
  AdoptTransformMove();
  anchorMin_ = value;
  Relayout();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  AdoptTransformMove();
  anchorMax_ = value;
  Relayout();
}

void RectTransform::SetPivot(glm::vec2 value) {
  AdoptTransformMove();
  pivot_ = value;
  Relayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  // Needed though the old value is replaced: it brings writtenPosition_ up to date. Otherwise
  // Layout would take an earlier Transform move as new and overwrite the value just set.
  AdoptTransformMove();
  anchoredPosition_ = value;
  Relayout();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  AdoptTransformMove();
  sizeDelta_ = value;
  Relayout();
}

// The pivot's place within the anchors' span, from which anchoredPosition_ is measured. With the
// parent from x = -100 to 100, anchors 0 and 1 and pivot 0.25, it is -50.
glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const glm::vec2 low = parentRect.PointAt(anchorMin_);
  const glm::vec2 high = parentRect.PointAt(anchorMax_);
  return low + (high - low) * pivot_;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  // Parent width 200, anchors 0.25 and 0.75 and size delta 10 give 110; with pivot 0.5 the
  // rectangle starts at -55.
  const glm::vec2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::LocalPositionIn(const Rect& parentRect) const {
  return AnchorReference(parentRect) + anchoredPosition();
}

Rect RectTransform::Layout(const Rect& parentRect) {
  AdoptTransformMove();
  const glm::vec2 reference = AnchorReference(parentRect);
  WriteLocalPosition(reference + anchoredPosition_, reference);
  return RectIn(parentRect);
}

void RectTransform::AdoptTransformMove() const {
  // Before the first layout there is no written position to compare with, so the stored value
  // stands.
  if (!written_) return;
  const glm::vec2 now(transform().localPosition());
  if (now == writtenPosition_) return;
  // Reference 10 and anchored 5 were written as 15; a Transform now at 40 makes the anchored
  // position 30. The reference is the one of that write, whatever the anchors are by now.
  anchoredPosition_ = now - writtenReference_;
  writtenPosition_ = now;
}

void RectTransform::WriteLocalPosition(glm::vec2 position, glm::vec2 reference) {
  Transform& t = transform();
  // Laid out every frame: an unchanged position keeps the cached world values below.
  const glm::vec3 local(position, t.localPosition().z);
  if (local != t.localPosition()) t.SetLocalPosition(local);
  // Recorded even when the Transform already matched, since the reference may have changed.
  written_ = true;
  writtenPosition_ = position;
  writtenReference_ = reference;
}

void RectTransform::Relayout() {
  // Only elements inside a canvas have a parent rectangle to lay out in; the
  // canvas's own rectangle follows the screen (or the world-space canvas's values).
  const GameObject* parent = gameObject().parent();
  UIFrame parentFrame;
  // Without a parent on a canvas the new values just wait for a later Layout.
  if (!parent || !ComputeUIFrame(*parent, UIScreenSize(), parentFrame)) return;
  parentFrame.canvas->PlaceOnScreen(UIScreenSize());
  Layout(parentFrame.rect);
}

Rect RectTransform::rect() const {
  UIFrame frame;
  if (ComputeUIFrame(gameObject(), UIScreenSize(), frame)) return frame.rect;
  // Outside any canvas there is no parent rectangle: the size is the size delta.
  return RectIn(Rect{});
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
  UIFrame frame;
  if (!ComputeUIFrame(gameObject(), UIScreenSize(), frame)) {
    frame.toWorld = transform().localToWorldMatrix();
    frame.rect = RectIn(Rect{});
  }
  const Rect& r = frame.rect;
  const glm::vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(frame.toWorld * glm::vec4(local[i], 0.0f, 1.0f));
}

bool RectTransform::GetScreenCorners(glm::vec2 (&corners)[4]) const {
  UIFrame frame;
  if (!ComputeUIFrame(gameObject(), UIScreenSize(), frame)) return false;
  const Rect& r = frame.rect;
  const glm::vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) {
    glm::vec3 screen;
    // Corners already written stay changed on failure, so use them only when this returns true.
    if (!UILocalToScreen(frame, local[i], screen)) return false;
    corners[i] = glm::vec2(screen);
  }
  return true;
}

Rect RectTransform::screenRect() const {
  glm::vec2 corners[4];
  if (!GetScreenCorners(corners)) return Rect{};
  // Rotation can bring any corner to the lowest or highest place, so all four are compared.
  glm::vec2 low = corners[0], high = corners[0];
  for (const glm::vec2& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  return Rect::MinMax(low, high);
}

bool RectTransform::LocalPointToScreenPoint(glm::vec2 local, glm::vec2& screen) const {
  UIFrame frame;
  glm::vec3 point;
  if (!ComputeUIFrame(gameObject(), UIScreenSize(), frame) || !UILocalToScreen(frame, local, point)) return false;
  screen = glm::vec2(point);
  return true;
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                       glm::vec2& local) {
  UIFrame frame;
  return ComputeUIFrame(rect.gameObject(), UIScreenSize(), frame) && UIScreenToLocal(frame, screen, local);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  UIFrame frame;
  glm::vec2 local;
  // The order matters: the frame is filled before the point is mapped, and the point is mapped
  // before Contains reads it.
  return ComputeUIFrame(gameObject(), UIScreenSize(), frame) && UIScreenToLocal(frame, screen, local) &&
         frame.rect.Contains(local);
}

Canvas* RectTransform::canvas() const { return RootCanvasOf(gameObject()); }

}  // namespace engine
