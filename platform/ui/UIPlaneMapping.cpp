#include "platform/ui/UIPlaneMapping.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/UIFrame.h"

namespace engine {
namespace {

// A perspective camera maps a plane to the screen by a homography. It is fixed by
// four points, here the unit square (u, v) of a reference rectangle of the plane:
// screen = H * (u, v, 1), divided by its last component.
bool PlaneHomography(const glm::dvec2 (&q)[4], glm::dmat3& h) {
  const double sx = q[0].x - q[1].x + q[2].x - q[3].x;
  const double sy = q[0].y - q[1].y + q[2].y - q[3].y;
  double g = 0.0, k = 0.0;
  if (std::abs(sx) > 1e-12 || std::abs(sy) > 1e-12) {
    const double dx1 = q[1].x - q[2].x, dx2 = q[3].x - q[2].x;
    const double dy1 = q[1].y - q[2].y, dy2 = q[3].y - q[2].y;
    const double den = dx1 * dy2 - dx2 * dy1;
    if (std::abs(den) < 1e-12) return false;
    g = (sx * dy2 - dx2 * sy) / den;
    k = (dx1 * sy - sx * dy1) / den;
  }
  // glm matrices are column-major: h[column][row].
  h = glm::dmat3(q[1].x - q[0].x + g * q[1].x, q[1].y - q[0].y + g * q[1].y, g,
                 q[3].x - q[0].x + k * q[3].x, q[3].y - q[0].y + k * q[3].y, k,
                 q[0].x, q[0].y, 1.0);
  return std::abs(glm::determinant(h)) > 1e-18;
}

}  // namespace

bool UILocalToScreen(const UIFrame& frame, glm::vec2 local, glm::vec3& screen) {
  if (!frame.canvas) return false;
  const glm::vec3 world(frame.toWorld * glm::vec4(local, 0.0f, 1.0f));
  return frame.canvas->WorldToScreenPoint(world, screen);
}

bool UIScreenToLocal(const UIFrame& frame, glm::vec2 screen, glm::vec2& local, float* depth) {
  if (!frame.canvas) return false;
  if (frame.canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
    // World space is the screen: follow the line of sight (along z) into the plane.
    const glm::mat4 toLocal = glm::inverse(frame.toWorld);
    const glm::vec3 origin(toLocal * glm::vec4(screen, 0.0f, 1.0f));
    const glm::vec3 along(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    if (std::abs(along.z) < 1e-6f * glm::length(along)) return false;
    local = glm::vec2(origin) - glm::vec2(along) * (origin.z / along.z);
    if (depth) *depth = 0.0f;
    return true;
  }
  // The reference rectangle: the element's own, or a unit square when it has no area.
  const bool flat = frame.rect.width <= 0.0f || frame.rect.height <= 0.0f;
  const glm::vec2 base = flat ? glm::vec2(0.0f) : frame.rect.min();
  const glm::vec2 size = flat ? glm::vec2(1.0f) : frame.rect.size();
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  glm::dvec2 projected[4];
  for (int i = 0; i < 4; ++i) {
    glm::vec3 onScreen;
    if (!UILocalToScreen(frame, base + corners[i] * size, onScreen)) return false;
    projected[i] = glm::dvec2(onScreen);
  }
  glm::dmat3 h;
  if (!PlaneHomography(projected, h)) return false;
  const glm::dvec3 uvw = glm::inverse(h) * glm::dvec3(screen, 1.0);
  if (std::abs(uvw.z) < 1e-12) return false;
  local = base + glm::vec2(uvw.x / uvw.z, uvw.y / uvw.z) * size;
  glm::vec3 hit;
  if (!UILocalToScreen(frame, local, hit)) return false;
  if (depth) *depth = hit.z;
  return true;
}

}  // namespace engine
