/*
 * Shows a hint with a finger sliding endlessly sideways, and hides it again when input starts.
 * Showing saves the finger's rest position and keeps the slide's handle; hiding uses both to stop
 * the slide and put the finger back.
 */
#include "game/ui/gameplay/TutorialInfinite.h"

#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(TutorialInfinite)

void TutorialInfinite::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_tutorial", _tutorial);
  visitor.Field("_finger", _finger);
  visitor.Field("_slideDistance", _slideDistance);
}

void TutorialInfinite::Initialize() {
  korva::KorvaFW::CallbackSystem()->Subscribe(korva::CallbackKeys::OnInputStart, this, &TutorialInfinite::OnInputStart);
}

void TutorialInfinite::ShowTutorial() {
  engine::GameObject* hint = _tutorial.Get();
  if (!hint) return;
  hint->SetActive(true);
  engine::RectTransform* finger = _finger.Get();
  // A repeated call during a slide must stop here, or the moving finger's position would be saved
  // as its rest.
  if (!finger || _slide.IsActive()) return;
  _fingerRestX = finger->anchoredPosition().x;
  const float restY = finger->anchoredPosition().y;
  // The slide is centred on the rest: with rest 100 and distance 160 it runs from -60 to 260.
  finger->SetAnchoredPosition({_fingerRestX - _slideDistance, restY});
  engine::Ref<engine::RectTransform> target(finger);
  // Both callbacks check the reference on each call, since the finger may go before the slide
  // does.
  _slide = engine::Tweens::To([target] { return target.Get() ? target.Get()->anchoredPosition().x : 0.0f; },
                              [target, restY](float x) {
                                if (engine::RectTransform* rect = target.Get()) rect->SetAnchoredPosition({x, restY});
                              },
                              _fingerRestX + _slideDistance, SlideDuration, finger)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialInfinite::HideTutorial() {
  engine::GameObject* hint = _tutorial.Get();
  if (!hint) return;
  hint->SetActive(false);
  if (!_slide.IsActive()) return;
  // Killed first, so no later step moves the restored finger.
  _slide.Kill();
  if (engine::RectTransform* finger = _finger.Get()) {
    finger->SetAnchoredPosition({_fingerRestX, finger->anchoredPosition().y});
  }
}

void TutorialInfinite::OnInputStart(const korva::EventParams*) { HideTutorial(); }

}  // namespace stonewall
