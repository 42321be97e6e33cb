/*
 * Keeps the list of enabled cameras and converts between world space, camera space and screen
 * pixels. OnEnable and OnDisable maintain the list; main, allCameras and DrawOrder read it. The
 * matrices and conversions are worked out on each call from the transform, the public fields and
 * pixelRect, so a changed field takes effect at once. pixelRect feeds aspect, and through it the
 * projection and the conversions in both directions.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/StableSort.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

namespace {
// Created on first use, so it does not depend on the order in which other files' statics are set
// up. The pointers do not own their cameras.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::Visit(FieldVisitor& visitor) {
  visitor.Field("fieldOfView", fieldOfView);
  visitor.Field("nearClipPlane", nearClipPlane);
  visitor.Field("farClipPlane", farClipPlane);
  visitor.Field("backgroundColor", backgroundColor);
  visitor.Field("depth", depth);
  visitor.Field("rect", rect);
  visitor.Field("clearFlags", clearFlags);
}

namespace {
// Does nothing when the camera is absent, so the destructor may repeat what OnDisable did. The
// remaining cameras keep their order, which main and DrawOrder rely on.
void Forget(const Camera* camera) {
  auto& cameras = Enabled();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}
}  // namespace

// OnDisable always comes first; this only guards against a camera torn down outside the engine.
Camera::~Camera() { Forget(this); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { Forget(this); }

Camera* Camera::main() {
  const auto& cameras = Enabled();
  for (Camera* camera : cameras) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return cameras.empty() ? nullptr : cameras.front();
}

// This is the live list, so enabling or disabling a camera while looping over it invalidates the
// loop's iterators.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

std::vector<Camera*> Camera::DrawOrder() {
  std::vector<Camera*> cameras;
  DrawOrder(cameras);
  return cameras;
}

void Camera::DrawOrder(std::vector<Camera*>& out) {
  const std::vector<Camera*>& enabled = Enabled();
  out.assign(enabled.begin(), enabled.end());
  StableSortKeepingRoom(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

glm::ivec4 Camera::pixelRect() const {
  const int screenWidth = std::max(1, Screen::width);
  const int screenHeight = std::max(1, Screen::height);
  // Edges are rounded rather than widths, so neighbours meet without a gap: on a screen 1001 wide,
  // a left half covers 0 to 501 and the right half starts at 501.
  auto edge = [](float fraction, int size) {
    return std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(size))), 0, size);
  };
  // Stopping one pixel short of the far side leaves room for the minimum of one pixel, so aspect
  // never divides by zero.
  const int x0 = std::min(edge(rect.x, screenWidth), screenWidth - 1);
  const int y0 = std::min(edge(rect.y, screenHeight), screenHeight - 1);
  const int x1 = std::max(edge(rect.x + rect.z, screenWidth), x0 + 1);
  const int y1 = std::max(edge(rect.y + rect.w, screenHeight), y0 + 1);
  return {x0, y0, x1 - x0, y1 - y0};
}

int Camera::pixelWidth() const { return pixelRect().z; }
int Camera::pixelHeight() const { return pixelRect().w; }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The flip comes after the inverse, in camera space: a point 5 units ahead goes from z = 5 to z
  // = -5. The object's scale is left out of the matrix.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = projectionMatrix() * worldToCameraMatrix() * glm::vec4(world, 1.0f);
  // Measured along the forward axis, not in a straight line to the point, and negative behind the
  // camera.
  const float distance = glm::dot(world - transform().position(), transform().forward());
  const glm::vec4 pixels(pixelRect());
  // A point in the camera's own plane has w near zero and no place on the screen, so the
  // rectangle's centre stands in for the division.
  if (std::abs(clip.w) < 1e-12f) return {pixels.x + 0.5f * pixels.z, pixels.y + 0.5f * pixels.w, distance};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {pixels.x + (ndc.x + 1.0f) * 0.5f * pixels.z, pixels.y + (ndc.y + 1.0f) * 0.5f * pixels.w, distance};
}

glm::vec3 Camera::ScreenToCameraDirection(const glm::vec3& screen) const {
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec4 pixels(pixelRect());
  // Undoes the mapping in WorldToScreenPoint: in a rectangle 800 wide starting at 0, x = 600 gives
  // 0.5.
  const float ndcX = 2.0f * (screen.x - pixels.x) / pixels.z - 1.0f;
  const float ndcY = 2.0f * (screen.y - pixels.y) / pixels.w - 1.0f;
  return {ndcX * halfHeight * aspect(), ndcY * halfHeight, 1.0f};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Transform& t = transform();
  // Because the direction has z = 1, multiplying by screen.z gives a point at exactly that forward
  // distance; z = 0 gives the camera's position.
  return t.position() + t.rotation() * (ScreenToCameraDirection(screen) * screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  const Transform& t = transform();
  const glm::vec3 local = ScreenToCameraDirection(screen);
  return {t.position() + t.rotation() * (local * nearClipPlane), glm::normalize(t.rotation() * local)};
}

}  // namespace engine
