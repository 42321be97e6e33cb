/*
 * Each frame this projects the bot's world position to the screen, then either hides the indicator
 * or clamps it to the padded area and turns its container. Update changes nothing until Initialize
 * has supplied the bot and the camera. SetVisible and SetInvisible start a scale tween only when
 * isVisible flips, and the tween's completion deactivates the container after a shrink.
 */
#include "game/match/BotIndicator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/characters/IBot.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(BotIndicator)

namespace {

// Degrees from up (0, 1) to `v`, counter-clockwise positive, in [-180, 180]; 0 for
// the zero vector. Straight down reads +180.
float SignedAngleFromUp(glm::vec2 v) {
  // Negating a centred position can leave y at -0, for which atan2 would return 180 degrees
  // instead of 0.
  if (v.x == 0.0f && v.y == 0.0f) return 0.0f;
  // + 0.0f turns -0 into +0, so that straight down gives +180 rather than -180.
  return glm::degrees(std::atan2(-v.x + 0.0f, v.y));
}

}  // namespace

void BotIndicator::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_rectTransform", _rectTransform);
  visitor.Field("Container", Container);
  visitor.Field("_paddingX", _paddingX);
  visitor.Field("_paddingY", _paddingY);
}

void BotIndicator::Initialize(IBot& bot, const engine::Canvas& canvas) {
  _mainCamera.Reset(engine::Camera::main());
  _bot.Reset(&bot);
  _canvas.Reset(&canvas);
  _canvasPixelRect = canvas.pixelRect();

  // A bot without this receiver gets no subscription, so no death hides its indicator.
  if (auto* receiver = bot.Transform().gameObject().GetComponent<SurvivorDamageReceiver>()) {
    _deathSubscription = receiver->OnDead.Listen(this, &BotIndicator::OnDead);
  }
}

void BotIndicator::OnDestroy() {
  _scaleTween.Kill();
}

void BotIndicator::Update() {
  IBot* bot = _bot.Get();
  if (!bot || !bot->Transform().gameObject().activeInHierarchy()) return;
  SetIndicatorPosition(bot->Transform());
}

void BotIndicator::SetIndicatorPosition(engine::Transform& target) {
  const engine::Camera* camera = _mainCamera.Get();
  if (!camera) return;
  if (const engine::Canvas* canvas = _canvas.Get()) _canvasPixelRect = canvas->pixelRect();
  const glm::vec3 p = camera->WorldToScreenPoint(target.position());
  const float width = static_cast<float>(camera->pixelWidth());
  const float height = static_cast<float>(camera->pixelHeight());

  // The depth test is needed because a point behind the camera can also project inside the screen.
  // The bounds are strict: at width 1080 and padding 50, x = 51 is inside and x = 50 is not.
  const bool wellInside = p.z > 0.0f && p.x > _paddingX && p.x < width - _paddingX && p.y > _paddingY &&
                          p.y < height - _paddingY;
  if (wellInside) {
    SetInvisible();
    return;
  }

  // Needs each screen side to be at least twice its padding, since std::clamp is undefined when
  // the lower bound exceeds the upper.
  glm::vec2 position{std::clamp(p.x, _paddingX, width - _paddingX), std::clamp(p.y, _paddingY, height - _paddingY)};
  // Moves the origin from the screen corner to its centre: on a 1080 by 1920 canvas, (1030, 960)
  // becomes (490, 0).
  position -= _canvasPixelRect.size() * 0.5f;
  // Behind the camera the projection comes out mirrored through the screen centre.
  if (p.z < 0.0f) position = -position;

  if (engine::RectTransform* rect = _rectTransform.Get()) rect->SetAnchoredPosition(position);
  if (engine::GameObject* container = Container.Get()) {
    // For (490, 0) the angle is -90, a clockwise quarter turn, so an arrow drawn pointing up
    // points right.
    const float angle = SignedAngleFromUp(position);
    container->transform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
  }
  SetVisible();
}

void BotIndicator::SetVisible() {
  // This is reached every frame while the bot is off screen; without the check the tween would
  // restart each time and never finish growing.
  if (isVisible) return;
  isVisible = true;
  if (engine::GameObject* container = Container.Get()) container->SetActive(true);
  StartScaleTween(1.0f, false);
}

void BotIndicator::SetInvisible() {
  if (!isVisible) return;
  isVisible = false;
  StartScaleTween(0.0f, true);
}

void BotIndicator::StartScaleTween(float value, bool hideWhenDone) {
  // Without the kill, a shrink interrupted by the bot leaving the screen again could still
  // complete and deactivate the container that is now growing.
  _scaleTween.Kill();
  _scaleTween.Reset();
  engine::GameObject* container = Container.Get();
  if (!container) return;
  // Two plain values, held inside the callback without a heap block; the tween
  // dies with the container and is killed when this indicator goes.
  _scaleTween = engine::Tweens::ToScale(container->transform(), value, ScaleDuration)
                    .OnComplete([this, hideWhenDone] { OnScaleTweenComplete(hideWhenDone); });
}

void BotIndicator::OnScaleTweenComplete(bool hideWhenDone) {
  if (engine::GameObject* container = Container.Get(); container && hideWhenDone) container->SetActive(false);
  _scaleTween.Reset();
}

void BotIndicator::OnDead() {
  SetInvisible();
  SetEnabled(false);
}

}  // namespace stonewall
