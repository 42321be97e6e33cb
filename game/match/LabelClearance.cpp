/*
 * Repositions and rescales world-space labels each frame from their projected screen rectangles.
 * Start records the rest pose of each label, and every later frame measures from that pose, so
 * growth and lift do not build up from frame to frame. KeepClear places the player's own label
 * first, takes the guarded rectangle from the result, then runs ClearBadge on each badge against
 * it. Sizes and gaps are worked out in pixels and turned into world units only when a lift is
 * stored; Place then applies lift and scale together.
 */
#include "game/match/LabelClearance.h"

#include <algorithm>
#include <utility>

#include "game/match/CanvasLookCamera.h"
#include "game/match/MPMember.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MainCameraProjection.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(LabelClearance)

namespace {

bool IsEmpty(const engine::Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
  // An empty side is ignored rather than merged; a default rectangle at the origin would otherwise
  // stretch the union to the screen corner.
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return engine::Rect::MinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

engine::Rect Grown(const engine::Rect& r, float by) {
  // Empty must stay empty: growing a zero rectangle by 6 would yield a 12 by 12 area at the origin
  // that badges would then avoid.
  if (IsEmpty(r)) return r;
  return {r.x - by, r.y - by, r.width + 2.0f * by, r.height + 2.0f * by};
}

float ShorterSide() { return static_cast<float>(std::min(engine::Screen::width, engine::Screen::height)); }

constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);

}  // namespace

void LabelClearance::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_body", _body);
  visitor.Field("_label", _label);
  visitor.Field("_bodyHeight", _bodyHeight);
  visitor.Field("_bodyRadius", _bodyRadius);
  visitor.Field("_margin", _margin);
  visitor.Field("_maxLift", _maxLift);
  visitor.Field("_fadedAlpha", _fadedAlpha);
  visitor.Field("_settleSpeed", _settleSpeed);
  visitor.Field("_fadeInSpeed", _fadeInSpeed);
  visitor.Field("_minLabelHeight", _minLabelHeight);
  visitor.Field("_minBadgeHeight", _minBadgeHeight);
  visitor.Field("_maxGrowth", _maxGrowth);
}

// Must run before Place first touches the canvas, because the pose read here is taken as the rest
// pose for good.
LabelClearance::Label LabelClearance::Track(engine::RectTransform& canvas) {
  Label label;
  label.canvas.Reset(&canvas);
  label.look.Reset(canvas.gameObject().GetComponent<CanvasLookCamera>());
  label.restPosition = canvas.transform().localPosition();
  label.restScale = canvas.transform().localScale();
  return label;
}

void LabelClearance::Start() {
  if (engine::RectTransform* own = _label.Get()) _own = Track(*own);
  // Every bot is in the level by the player's first frame; none comes later.
  const std::vector<MPMember*> members = engine::Engine::Current().FindObjectsOfType<MPMember>(true);
  _badges.clear();
  _badges.reserve(members.size());
  for (MPMember* member : members) {
    engine::GameObject* container = member->Container();
    // What gets moved is the container's parent, while the container's own active state tells
    // whether the badge is shown. A member without this structure is not tracked.
    engine::Transform* canvas = container ? container->transform().parent() : nullptr;
    auto* rect = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    TrackedBadge badge;
    badge.label = Track(*rect);
    badge.group.Reset(canvas->gameObject().GetComponent<engine::CanvasGroup>());
    badge.container.Reset(container);
    _badges.push_back(std::move(badge));
  }
}

// Projects the point and another one world unit above it and returns the difference in screen
// height. The result can be zero or negative, for instance when looking straight down, so callers
// test it before dividing.
float LabelClearance::PixelsPerUnitUp(const engine::Transform& at) {
  const glm::vec3 point = at.position();
  return engine::MainCameraWorldToScreen(point + kUp).y - engine::MainCameraWorldToScreen(point).y;
}

void LabelClearance::Place(Label& label, float scale) {
  engine::RectTransform* canvas = label.canvas.Get();
  if (!canvas) return;
  engine::Transform& transform = canvas->transform();
  const engine::Transform* parent = transform.parent();
  // World up expressed in the parent's space, so that lift stays in world units however the parent
  // is turned or scaled. Under an unrotated parent scaled by 2 this is (0, 0.5, 0), and a lift of
  // 1 moves the label 0.5 locally, which is 1 in the world.
  const glm::vec3 upLocal = parent ? parent->InverseTransformPoint(parent->position() + kUp) : kUp;
  transform.SetLocalPosition(label.restPosition + upLocal * label.lift);
  transform.SetLocalScale(label.restScale * scale);
}

engine::Rect LabelClearance::RestRect(Label& label, float minHeight, float& growLiftPixels, float& scale) const {
  growLiftPixels = 0.0f;
  scale = 1.0f;
  engine::RectTransform* canvas = label.canvas.Get();
  if (!canvas) return {};
  engine::Transform& transform = canvas->transform();
  // Last frame's lift and growth are undone before measuring; otherwise the label would be judged
  // by its corrected pose and not by its natural one.
  transform.SetLocalPosition(label.restPosition);
  transform.SetLocalScale(label.restScale);
  // Measured as it will be drawn: facing the camera, even if its character has
  // just turned and the label's own turn to face comes later this frame.
  if (CanvasLookCamera* look = label.look.Get()) look->Face();
  const engine::Rect rest = canvas->screenRect();
  if (IsEmpty(rest)) return rest;
  // Never shrinks, and growth stops at _maxGrowth. With a least height of 54 pixels, a label 40
  // high gets scale 1.35 and a growth lift of 0.35 * 40 / 2 = 7 pixels; one 10 high would need 5.4
  // but stops at 2.5, so it stays below the least height.
  scale = std::clamp(minHeight / rest.height, 1.0f, std::max(1.0f, _maxGrowth));
  // Grown about its centre, then raised by half the growth so its bottom edge stays put.
  growLiftPixels = (scale - 1.0f) * rest.height * 0.5f;
  const glm::vec2 centre = rest.center();
  const glm::vec2 half = rest.size() * (scale * 0.5f);
  return engine::Rect::MinMax(glm::vec2(centre.x - half.x, rest.y), glm::vec2(centre.x + half.x, rest.y + 2.0f * half.y));
}

engine::Rect LabelClearance::GuardedRect() const {
  engine::GameObject* body = _body.Get();
  if (!body || !body->activeInHierarchy()) return {};
  const glm::vec3 root = body->transform().position();
  glm::vec2 low(0.0f), high(0.0f);
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of corner pick the sides of the box: corner 5 is +radius in x, the foot in y
    // and +radius in z. The box follows the body's position but not its rotation.
    const glm::vec3 point = root + glm::vec3(corner & 1 ? _bodyRadius : -_bodyRadius, corner & 2 ? _bodyHeight : 0.0f,
                                             corner & 4 ? _bodyRadius : -_bodyRadius);
    const glm::vec3 screen = engine::MainCameraWorldToScreen(point);
    // A corner behind the camera has no usable projection, so the whole guard is dropped for this
    // frame, label included.
    if (screen.z <= 0.0f) return {};
    const glm::vec2 flat(screen);
    low = corner == 0 ? flat : glm::min(low, flat);
    high = corner == 0 ? flat : glm::max(high, flat);
  }
  engine::Rect guarded = engine::Rect::MinMax(low, high);
  if (engine::RectTransform* label = _label.Get(); label && label->gameObject().activeInHierarchy()) {
    guarded = Union(guarded, label->screenRect());
  }
  return guarded;
}

LabelClearance::BadgeView LabelClearance::Badge(int index) const {
  // An index out of range throws; a negative one becomes a huge unsigned value and throws too.
  const TrackedBadge& badge = _badges.at(static_cast<std::size_t>(index));
  BadgeView view;
  engine::RectTransform* canvas = badge.label.canvas.Get();
  engine::GameObject* container = badge.container.Get();
  if (!canvas || !container || !container->activeInHierarchy()) return view;
  view.shown = true;
  view.rect = canvas->screenRect();
  view.lift = badge.label.lift;
  if (const engine::CanvasGroup* group = badge.group.Get()) view.alpha = group->alpha;
  return view;
}

void LabelClearance::LateUpdate() { KeepClear(); }

void LabelClearance::KeepClear() {
  const float side = ShorterSide();
  // "YOU" first: it is part of what the badges keep clear of.
  if (engine::RectTransform* own = _own.canvas.Get(); own && own->gameObject().activeInHierarchy()) {
    float growLift = 0.0f, scale = 1.0f;
    // Called for the scale and lift it reports and for putting the label back to rest; the
    // returned rectangle is not needed here.
    RestRect(_own, _minLabelHeight * side, growLift, scale);
    // Read after RestRect, while the label is in its rest pose, so the previous lift does not
    // affect the conversion.
    const float pixelsPerUnit = PixelsPerUnitUp(own->transform());
    _own.lift = pixelsPerUnit > 0.0f ? growLift / pixelsPerUnit : 0.0f;
    Place(_own, scale);
  }
  const engine::Rect guarded = Grown(GuardedRect(), _margin);
  const float dt = engine::Time::deltaTime;
  for (TrackedBadge& badge : _badges) ClearBadge(badge, guarded, _minBadgeHeight * side, dt);
}

void LabelClearance::ClearBadge(TrackedBadge& badge, const engine::Rect& guarded, float minHeight, float dt) const {
  engine::RectTransform* canvas = badge.label.canvas.Get();
  engine::GameObject* container = badge.container.Get();
  if (!canvas || !container) return;
  engine::CanvasGroup* group = badge.group.Get();
  if (!container->activeInHierarchy()) {
    // A hidden badge goes back to its rest pose, so it does not reappear with an old lift.
    badge.label.lift = 0.0f;
    Place(badge.label, 1.0f);
    return;
  }

  float growLift = 0.0f, scale = 1.0f;
  const engine::Rect rest = RestRect(badge.label, minHeight, growLift, scale);
  const float pixelsPerUnit = PixelsPerUnitUp(canvas->transform());
  float clearLift = 0.0f;  // world units
  bool fade = false;
  if (rest.Overlaps(guarded)) {
    // Screen y grows upwards, so this is the distance from the badge's bottom to the guard's top.
    // A guard from 100 to 300 and a badge bottom at 260 give 40 pixels; at 50 pixels per unit that
    // is a lift of 0.8, within a _maxLift of 1.2. A gap of 80 would need 1.6 and fades the badge
    // instead.
    const float gap = guarded.y + guarded.height - rest.y;
    // Without a usable pixel scale the lift cannot be computed, so a value above the limit is
    // chosen to force the fade.
    clearLift = pixelsPerUnit > 0.0f ? gap / pixelsPerUnit : _maxLift + 1.0f;
    if (clearLift > _maxLift) {
      fade = true;
      clearLift = 0.0f;
    }
  }
  const float needed = (pixelsPerUnit > 0.0f ? growLift / pixelsPerUnit : 0.0f) + clearLift;
  // Up at once, so the badge never crosses the guarded rectangle; down gently.
  badge.label.lift = fade ? needed : std::max(needed, badge.label.lift - _settleSpeed * dt);
  Place(badge.label, scale);
  // Fading out is immediate, while coming back is gradual: from 0.15 to 1 at speed 4 takes about
  // 0.21 s.
  if (group) group->alpha = fade ? _fadedAlpha : std::min(1.0f, group->alpha + _fadeInSpeed * dt);
}

}  // namespace stonewall
