#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace stonewall {

// A flash of light on the screen each time its object is switched on: the rays
// grow, turn a little and fade out. The engine draws particle systems in the
// world only, so screens show their bursts with this.
class UnlockBurst : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsPlaying() const { return _scaleTween.IsActive(); }

 private:
  void KillTweens();

  engine::Ref<engine::RectTransform> _rays;
  engine::Ref<engine::CanvasGroup> _group;
  float _duration = 0.9f;
  float _fromScale = 0.3f;
  float _toScale = 1.6f;
  float _turnDegrees = 40.0f;
  engine::TweenHandle _scaleTween;
  engine::TweenHandle _fadeTween;
  engine::TweenHandle _turnTween;
};

}  // namespace stonewall
