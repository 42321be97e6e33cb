#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace stonewall {

class MPDataProvider;

// A bot's badge as an online player: nickname and flag above its head. During
// matchmaking it shows a loading indicator for a random time and then pops in.
class MPMember : public engine::Behaviour {
 public:
  // Seconds of the pop-in and of the shrink.
  static constexpr float ScaleDuration = 0.25f;

  void Visit(engine::FieldVisitor& visitor) override;

  // A random nickname and flag, drawn independently for every bot.
  void Initialize(const MPDataProvider& mpDataProvider);
  // Colours the nickname for the player's side, then shows the indicator for a
  // time drawn from [0, maxLoadTime] and pops the badge in; at once for 0.
  void EnableWithLoading(float maxLoadTime, bool isEnemy);
  // Shows the badge, growing from nothing.
  void Enable();
  // Shrinks the badge away and hides it. A loading still running is dropped, so
  // that the badge does not come back afterwards.
  void Disable();

  engine::GameObject* Container() const { return _container.Get(); }
  engine::GameObject* Loading() const { return _loading.Get(); }
  engine::Text* NameText() const { return _nameText.Get(); }
  engine::Image* FlagImage() const { return _flagImage.Get(); }
  // The loading time drawn by the last EnableWithLoading.
  float LoadTime() const { return _loadTime; }

 private:
  engine::Routine LoadingRoutine(float loadTime);
  void StopLoading();
  // A new scale tween replaces the one still running, so a late shrink cannot
  // hide a badge that has been shown again.
  void ReplaceScaleTween(engine::TweenHandle tween);

  engine::Ref<engine::GameObject> _container;
  engine::Ref<engine::GameObject> _loading;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Image> _flagImage;
  float _loadTime = 0.0f;
  engine::RoutineHandle _loadingRoutine;
  engine::TweenHandle _scaleTween;
};

}  // namespace stonewall
