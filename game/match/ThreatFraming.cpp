#include "game/match/ThreatFraming.h"

#include <algorithm>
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

bool SameLens(const ThreatFraming::Lens& a, const ThreatFraming::Lens& b) {
  return a.aspect == b.aspect && a.verticalFov == b.verticalFov && a.safeMargin == b.safeMargin &&
         a.rotation == b.rotation;
}

// The offsets o along one axis for which every kept point stays inside the picture:
// each picture edge is a plane through the eye, so each point and edge give one
// linear bound on o. `base` holds the points in camera space for o = 0, `axis` the
// camera-space step of the points per unit of o (the camera moving the other way).
struct Interval {
  float lo = -1e9f, hi = 1e9f;
  Interval And(const Interval& other) const { return {std::max(lo, other.lo), std::min(hi, other.hi)}; }
  float Clamp(float v) const { return lo <= hi ? std::clamp(v, lo, hi) : 0.0f; }
};

Interval Allowed(const glm::vec3* base, int count, const glm::vec3& axis, float tanH, float tanV) {
  Interval out;
  const glm::vec3 edges[4] = {{1.0f, 0.0f, -tanH}, {-1.0f, 0.0f, -tanH}, {0.0f, 1.0f, -tanV}, {0.0f, -1.0f, -tanV}};
  for (int i = 0; i < count; ++i) {
    for (const glm::vec3& edge : edges) {
      // Inside while dot(edge, base - o * axis) <= 0.
      const float b = glm::dot(edge, base[i]);
      const float k = glm::dot(edge, axis);
      if (std::abs(k) < 1e-7f) continue;
      if (k > 0.0f) {
        out.lo = std::max(out.lo, b / k);
      } else {
        out.hi = std::min(out.hi, b / k);
      }
    }
  }
  return out;
}

// Where along a world axis the picture's edges meet the ground, measured from the
// centred point: the lowest and highest values among the edge rays' ground hits.
glm::vec2 GroundSpan(const glm::quat& rotation, float distance, float tanH, float tanV, int axis) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 eye = -forward * distance;
  const glm::vec3 rays[4] = {{0.0f, tanV, 1.0f}, {0.0f, -tanV, 1.0f}, {tanH, 0.0f, 1.0f}, {-tanH, 0.0f, 1.0f}};
  glm::vec2 span(1e9f, -1e9f);
  for (const glm::vec3& local : rays) {
    const glm::vec3 ray = rotation * local;
    // A ray at or above the horizon shows ground without end.
    const float along = ray.y < -1e-4f ? (eye + ray * (-eye.y / ray.y))[axis] : (ray[axis] < 0.0f ? -1e9f : 1e9f);
    span.x = std::min(span.x, along);
    span.y = std::max(span.y, along);
  }
  return span;
}

// The offset that pulls the picture's `span` (relative to the centred point) back
// inside [low, high] at `at` on one axis; the middle when the arena is the narrower.
float Wanted(float at, glm::vec2 span, float low, float high) {
  const float most = high - span.y - at;  // largest offset keeping the far edge in
  const float least = low - span.x - at;  // smallest keeping the near edge in
  return least <= most ? std::clamp(0.0f, least, most) : 0.5f * (least + most);
}
}  // namespace

void ThreatFraming::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_vcam", _vcam);
  visitor.Field("_viewRadius", _viewRadius);
  visitor.Field("_safeMargin", _safeMargin);
  visitor.Field("_arenaMin", _arenaMin);
  visitor.Field("_arenaMax", _arenaMax);
  visitor.Field("_edgeMargin", _edgeMargin);
  visitor.Field("_characterBox", _characterBox);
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
  Lens lens;
  lens.aspect = engine::Screen::height > 0
                    ? static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height)
                    : 1.0f;
  if (const engine::Camera* main = engine::Camera::main()) lens.aspect = main->aspect();
  lens.verticalFov = camera->fieldOfView;
  lens.rotation = camera->transform().rotation();
  lens.safeMargin = _safeMargin;
  if (_distance < 0.0f || _lastRadius != _viewRadius || !SameLens(lens, _lastLens)) {
    _distance = RequiredDistance(_viewRadius, lens.verticalFov, lens.aspect, lens.rotation, lens.safeMargin);
    _lastLens = lens;
    _lastRadius = _viewRadius;
  }
  body->cameraDistance = _distance;
  const engine::Transform* target = camera->Follow();
  const Arena arena{_arenaMin, _arenaMax, _edgeMargin, _characterBox};
  // A landscape picture is short: there the player stays in its middle.
  if (!target || !arena.Known() || lens.aspect > 1.0f) {
    body->trackedOffset = glm::vec3(0.0f);
    return;
  }
  const glm::vec2 offset = ArenaOffset(target->position(), _viewRadius, _distance, lens, arena);
  body->trackedOffset = glm::vec3(offset.x, 0.0f, offset.y);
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

glm::vec2 ThreatFraming::ArenaOffset(const glm::vec3& target, float radius, float distance, const Lens& lens,
                                     const Arena& arena) {
  const float tanFull = std::tan(glm::radians(lens.verticalFov) * 0.5f);
  const float tanV = tanFull * (1.0f - lens.safeMargin);
  const float tanH = tanV * lens.aspect;
  const glm::quat toCamera = glm::inverse(lens.rotation);
  // The circle's points that lie in the arena, those outside pulled onto its
  // edge: the ground a pursuer can come from, all of which must stay in view.
  glm::vec3 kept[kCirclePoints];
  for (int i = 0; i < kCirclePoints; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kCirclePoints);
    const float x = std::clamp(target.x + radius * std::cos(angle), arena.min.x, arena.max.x);
    const float z = std::clamp(target.z + radius * std::sin(angle), arena.min.y, arena.max.y);
    kept[i] = toCamera * glm::vec3(x - target.x, 0.0f, z - target.z) + glm::vec3(0.0f, 0.0f, distance);
  }
  // The character itself keeps to the middle of the picture, clear of the
  // countdown and the panels along the edges.
  glm::vec3 character(0.0f, 0.0f, distance);
  const float tanCharacter = tanFull * arena.characterBox;
  const glm::vec3 stepX = toCamera * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 stepZ = toCamera * glm::vec3(0.0f, 0.0f, 1.0f);

  // Depth first (the picture's top and bottom), then across with that depth kept.
  const glm::vec2 spanZ = GroundSpan(lens.rotation, distance, tanFull * lens.aspect, tanFull, 2);
  const float z = Allowed(kept, kCirclePoints, stepZ, tanH, tanV)
                      .And(Allowed(&character, 1, stepZ, tanCharacter * lens.aspect, tanCharacter))
                      .Clamp(Wanted(target.z, spanZ, arena.min.y - arena.edgeMargin, arena.max.y + arena.edgeMargin));
  for (glm::vec3& point : kept) point -= z * stepZ;
  character -= z * stepZ;
  const glm::vec2 spanX = GroundSpan(lens.rotation, distance, tanFull * lens.aspect, tanFull, 0);
  const float x = Allowed(kept, kCirclePoints, stepX, tanH, tanV)
                      .And(Allowed(&character, 1, stepX, tanCharacter * lens.aspect, tanCharacter))
                      .Clamp(Wanted(target.x, spanX, arena.min.x - arena.edgeMargin, arena.max.x + arena.edgeMargin));
  return {x, z};
}

}  // namespace stonewall
