#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class RectTransform;
}

namespace korva {
class EventParams;
}

namespace stonewall {

// The "how to play" hint of a match: shown when the player may first move and
// hidden by the next touch. While shown, its finger keeps sliding to and fro.
class TutorialInfinite : public engine::Behaviour {
 public:
  // Seconds of one slide of the finger, one way.
  static constexpr float SlideDuration = 0.8f;

  void Visit(engine::FieldVisitor& visitor) override;

  // Listens for the first touch on the framework's event bus.
  void Initialize();
  void ShowTutorial();

  engine::GameObject* Hint() const { return _tutorial.Get(); }

 private:
  void HideTutorial();
  void OnInputStart(const korva::EventParams* params);

  engine::Ref<engine::GameObject> _tutorial;
  // The finger that slides; none for a still hint.
  engine::Ref<engine::RectTransform> _finger;
  // How far the finger slides each way from where the template puts it.
  float _slideDistance = 160.0f;
  float _fingerRestX = 0.0f;
  engine::TweenHandle _slide;
};

}  // namespace stonewall
