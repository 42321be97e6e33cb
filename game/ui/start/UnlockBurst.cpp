/*
 * Plays a one-shot burst each time its object is enabled: the rays grow and turn while the group
 * fades out, all over the same _duration. OnEnable resets the starting values before it creates
 * the tweens, and the stored handles let OnDisable stop them early.
 */
#include "game/ui/start/UnlockBurst.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(UnlockBurst)

void UnlockBurst::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_rays", _rays);
  visitor.Field("_group", _group);
  visitor.Field("_duration", _duration);
  visitor.Field("_fromScale", _fromScale);
  visitor.Field("_toScale", _toScale);
  visitor.Field("_turnDegrees", _turnDegrees);
}

void UnlockBurst::OnEnable() {
  KillTweens();
  if (engine::RectTransform* rays = _rays.Get()) {
    engine::Transform& transform = rays->transform();
    // An earlier run leaves the rays scaled and turned, so both are reset for the burst to look
    // the same every time.
    transform.SetLocalScale(glm::vec3(_fromScale));
    transform.SetLocalEulerAngles(glm::vec3(0.0f));
    _scaleTween = engine::Tweens::ToScale(transform, _toScale, _duration).SetEase(engine::Ease::OutCubic);
    engine::Transform* turning = &transform;
    _turnTween = engine::Tweens::Value(0.0f, _turnDegrees, _duration,
                                       [turning](float degrees) {
                                         turning->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
                                       },
                                       &rays->gameObject())
                     .SetEase(engine::Ease::OutQuad);
  }
  if (engine::CanvasGroup* group = _group.Get()) {
    group->alpha = 1.0f;
    // The easings keep the burst visible while it opens: halfway through, OutCubic has covered
    // 87.5% of the growth, but InQuad has taken alpha down just to 0.75.
    _fadeTween = engine::Tweens::ToFade([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; },
                                        0.0f, _duration, *group)
                     .SetEase(engine::Ease::InQuad);
  }
}

void UnlockBurst::OnDisable() { KillTweens(); }

void UnlockBurst::KillTweens() {
  _scaleTween.Kill();
  _fadeTween.Kill();
  _turnTween.Kill();
}

}  // namespace stonewall
