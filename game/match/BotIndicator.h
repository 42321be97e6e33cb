#pragma once
#include <functional>
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Rect.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace stonewall {

class IBot;

// Points at one bot of the other side from the screen border. Hidden while the
// bot is well inside the screen; otherwise it sits on the border, clamped to the
// paddings, with its container turned so that an arrow drawn pointing up points
// at the bot. It works in screen pixels: its parent must be centred on a canvas
// whose unit is a pixel, and it is anchored at that centre.
class BotIndicator : public engine::Behaviour {
 public:
  // Seconds of the grow and of the shrink.
  static constexpr float ScaleDuration = 0.5f;

  void Visit(engine::FieldVisitor& visitor) override;
  void Update() override;
  void OnDestroy() override;

  // Takes the main camera and the canvas; the canvas's pixel rectangle is read
  // each frame, so a resized or turned screen places the indicator on its new
  // border. A survivor bot's death hides the indicator for good.
  virtual void Initialize(IBot& bot, const engine::Canvas& canvas);

  // The visible part (arrow and picture): turned, scaled, shown and hidden.
  engine::Ref<engine::GameObject> Container;

  bool IsVisible() const { return isVisible; }
  engine::RectTransform* RectTransform() const { return _rectTransform.Get(); }
  IBot* Bot() const { return _bot.Get(); }

 protected:
  // Places the indicator for a bot at `target`, or hides it when the bot is well
  // inside the screen.
  virtual void SetIndicatorPosition(engine::Transform& target);

 private:
  void SetVisible();
  void SetInvisible();
  // Replaces the running scale tween, without completing it, by one to `value`.
  // Scales the container to `value`; with `hideWhenDone` it is deactivated at the end.
  void StartScaleTween(float value, bool hideWhenDone);
  void OnScaleTweenComplete(bool hideWhenDone);
  void OnDead();

  engine::Ref<engine::RectTransform> _rectTransform;
  float _paddingX = 50.0f;
  float _paddingY = 50.0f;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<IBot> _bot;
  // A survivor bot's death; ends with the indicator.
  engine::Subscription _deathSubscription;
  bool isVisible = false;
  engine::TweenHandle _scaleTween;
  engine::Ref<const engine::Canvas> _canvas;
  engine::Rect _canvasPixelRect;
};

}  // namespace stonewall
