#include "game/match/ThreatFraming.h"

#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(ThreatFraming)

namespace {
constexpr int kCirclePoints = 48;
}

void ThreatFraming::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_vcam", _vcam);
  visitor.Field("_viewRadius", _viewRadius);
  visitor.Field("_safeMargin", _safeMargin);
}

void ThreatFraming::Start() {
  if (engine::VirtualCamera* camera = _vcam.Get()) {
    _transposer.Reset(camera->gameObject().GetComponent<engine::CameraFramingTransposer>());
  }
}

void ThreatFraming::Update() {
  engine::VirtualCamera* camera = _vcam.Get();
  engine::CameraFramingTransposer* body = _transposer.Get();
  if (!camera || !body) return;
  float aspect = engine::Screen::height > 0
                     ? static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height)
                     : 1.0f;
  if (const engine::Camera* main = engine::Camera::main()) aspect = main->aspect();
  const glm::quat rotation = camera->transform().rotation();
  Framed& f = _framed;
  if (f.radius != _viewRadius || f.verticalFov != camera->fieldOfView || f.aspect != aspect ||
      f.safeMargin != _safeMargin || f.rotation != rotation) {
    f = {_viewRadius, camera->fieldOfView, aspect, _safeMargin, rotation,
         RequiredDistance(_viewRadius, camera->fieldOfView, aspect, rotation, _safeMargin)};
  }
  body->cameraDistance = f.distance;
}

bool ThreatFraming::CircleFits(float radius, float distance, float verticalFov, float aspect,
                               const glm::quat& rotation, float safeMargin) {
  const float tanV = std::tan(glm::radians(verticalFov) * 0.5f) * (1.0f - safeMargin);
  const float tanH = tanV * aspect;
  const glm::quat toCamera = glm::inverse(rotation);
  // The target at the origin, the camera `distance` behind it along its view.
  const glm::vec3 eye = -(rotation * glm::vec3(0.0f, 0.0f, 1.0f)) * distance;
  for (int i = 0; i < kCirclePoints; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kCirclePoints);
    const glm::vec3 ground(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    const glm::vec3 local = toCamera * (ground - eye);  // +z ahead of the camera
    if (local.z <= 0.0f) return false;
    if (std::abs(local.x) > tanH * local.z || std::abs(local.y) > tanV * local.z) return false;
  }
  return true;
}

float ThreatFraming::RequiredDistance(float radius, float verticalFov, float aspect, const glm::quat& rotation,
                                      float safeMargin) {
  float near = 0.0f;
  float far = 1.0f;
  // Farther away shows more ground round the target; a view that cannot hold the
  // circle at all (looking at the horizon) stops at a sane bound.
  while (!CircleFits(radius, far, verticalFov, aspect, rotation, safeMargin) && far < 1000.0f) far *= 2.0f;
  for (int i = 0; i < 30; ++i) {
    const float middle = 0.5f * (near + far);
    (CircleFits(radius, middle, verticalFov, aspect, rotation, safeMargin) ? far : near) = middle;
  }
  return far;
}

}  // namespace stonewall
