/*
 * Runs a badge through loading, pop-in and shrink. EnableWithLoading starts a routine that waits
 * out the drawn time and ends in Enable, while Disable cancels that routine before shrinking. Two
 * handles carry the state between calls: the loading routine and the scale tween, at most one of
 * each being tracked. References to scene objects are looked up at each use and skipped when
 * empty.
 */
#include "game/match/MPMember.h"

#include "game/data/MPDataProvider.h"
#include "game/match/ColorContainer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(MPMember)

void MPMember::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_container", _container);
  visitor.Field("_loading", _loading);
  visitor.Field("_nameText", _nameText);
  visitor.Field("_flagImage", _flagImage);
}

void MPMember::Initialize(const MPDataProvider& mpDataProvider) {
  if (engine::Text* name = _nameText.Get()) name->text = mpDataProvider.GetRandomName();
  if (engine::Image* flag = _flagImage.Get()) flag->sprite = mpDataProvider.GetRandomFlagSprite();
}

// Leaves the container as it is: only Enable, at the end of the routine, shows it.
void MPMember::EnableWithLoading(float maxLoadTime, bool isEnemy) {
  if (engine::Text* name = _nameText.Get()) {
    name->color = isEnemy ? ColorContainer::EnemyNickname : ColorContainer::NonEnemyNickname;
  }
  _loadTime = engine::Random::Range(0.0f, maxLoadTime);
  // Drops an earlier wait first; otherwise its handle would be lost and two routines would both
  // end in Enable.
  StopLoading();
  _loadingRoutine = StartCoroutine(LoadingRoutine(_loadTime));
}

engine::Routine MPMember::LoadingRoutine(float loadTime) {
  float elapsed = 0.0f;
  if (engine::GameObject* loading = _loading.Get()) loading->SetActive(true);
  while (elapsed < loadTime) {
    elapsed += engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
  // Forgets the handle before the pop-in, so that a later StopLoading has no finished wait to
  // stop.
  _loadingRoutine = {};
  if (engine::GameObject* loading = _loading.Get()) loading->SetActive(false);
  Enable();
}

void MPMember::StopLoading() {
  if (!_loadingRoutine) return;
  StopCoroutine(_loadingRoutine);
  _loadingRoutine = {};
  if (engine::GameObject* loading = _loading.Get()) loading->SetActive(false);
}

void MPMember::Enable() {
  engine::GameObject* container = _container.Get();
  if (!container) return;
  container->SetActive(true);
  // Starts from zero even when a shrink was interrupted halfway.
  container->transform().SetLocalScale(glm::vec3(0.0f));
  ReplaceScaleTween(engine::Tweens::ToScale(container->transform(), 1.0f, ScaleDuration));
}

void MPMember::Disable() {
  StopLoading();
  engine::GameObject* container = _container.Get();
  if (!container) return;
  // The callback runs after the shrink, when the container may be gone, so it holds a reference to
  // check instead of a raw pointer.
  engine::Ref<engine::GameObject> target(container);
  ReplaceScaleTween(engine::Tweens::ToScale(container->transform(), 0.0f, ScaleDuration).OnComplete([target] {
    if (engine::GameObject* shrunk = target.Get()) shrunk->SetActive(false);
  }));
}

void MPMember::ReplaceScaleTween(engine::TweenHandle tween) {
  _scaleTween.Kill();
  _scaleTween = tween;
}

}  // namespace stonewall
