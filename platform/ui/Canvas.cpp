/*
 * Works out the scale, root rectangle and root matrix of a canvas from its render mode and the
 * screen size. World-space canvases take the rectangle and matrix from their own transforms; the
 * other modes use the screen and the scaler's factor. Enabling enters the canvas in the
 * CanvasRegistry, which also supplies the projection for WorldToScreenPoint.
 */
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFrame.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Visit(FieldVisitor& visitor) {
  visitor.Field("renderMode", renderMode);
  visitor.Field("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() { Engine::Current().Module<CanvasRegistry>().Add(*this); }

void Canvas::OnDisable() {
  if (auto* registry = Engine::Current().FindModule<CanvasRegistry>()) registry->Remove(*this);
}

float Canvas::scaleFactor() const { return ScaleFactorFor(UIScreenSize()); }

float Canvas::ScaleFactorFor(glm::vec2 screenSize) const {
  if (renderMode == RenderMode::WorldSpace) return 1.0f;
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  // A missing or disabled scaler means one canvas unit per pixel.
  return scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenSize) : 1.0f;
}

Rect Canvas::pixelRect() const {
  const glm::vec2 screen = UIScreenSize();
  return {0.0f, 0.0f, screen.x, screen.y};
}

bool Canvas::isRootCanvas() const { return RootCanvasOf(gameObject()) == this; }

Rect Canvas::RootRect(glm::vec2 screenSize) const {
  if (renderMode == RenderMode::WorldSpace) {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    return rect ? rect->RectIn(Rect{}) : Rect{};
  }
  // A 1920 x 1080 screen at scale 2 gives 960 x 540 units around a central origin: x from -480 to
  // 480, y from -270 to 270.
  const glm::vec2 size = screenSize / ScaleFactorFor(screenSize);
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

glm::mat4 Canvas::RootMatrix(glm::vec2 screenSize) const {
  if (renderMode == RenderMode::WorldSpace) return transform().localToWorldMatrix();
  const float scale = ScaleFactorFor(screenSize);
  // Scales first, then moves the origin to the screen centre, so at scale 2 the RootRect corner
  // (-480, -270) lands on pixel (0, 0).
  return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(screenSize * 0.5f, 0.0f)), glm::vec3(scale));
}

void Canvas::PlaceOnScreen(glm::vec2 screenSize) {
  if (renderMode != RenderMode::ScreenSpaceOverlay) return;
  Transform& t = transform();
  const float scale = ScaleFactorFor(screenSize);
  const glm::vec3 position(screenSize * 0.5f, 0.0f);
  const glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  const Transform* parent = t.parent();
  // Divided by the parent's scale so that the world scale comes out as `scale`: 2 under a parent
  // of 4 needs 0.5.
  const glm::vec3 localScale = glm::vec3(scale) / (parent ? parent->lossyScale() : glm::vec3(1.0f));
  // Placed every frame: rewriting the same values would throw away the cached world
  // values of everything on the canvas.
  if (t.position() == position && t.rotation() == rotation && t.localScale() == localScale) return;
  t.SetPositionAndRotation(position, rotation);
  t.SetLocalScale(localScale);
}

bool Canvas::WorldToScreenPoint(const glm::vec3& world, glm::vec3& screen) const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    // PlaceOnScreen puts an overlay canvas in the world at pixel coordinates, so x and y carry
    // over unprojected.
    screen = glm::vec3(world.x, world.y, 0.0f);
    return true;
  }
  const auto* registry = Engine::Current().FindModule<CanvasRegistry>();
  if (!registry || !registry->HasWorldToScreen()) return false;
  screen = registry->WorldToScreen(world);
  // A depth of zero or less returns false, though `screen` has been written by then.
  return screen.z > 0.0f;
}

}  // namespace engine
