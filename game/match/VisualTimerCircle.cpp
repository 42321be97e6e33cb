/*
 * Copies a countdown's remaining fraction into an image's fill. Start subscribes to the timer,
 * which then drives the updates, so nothing is polled per frame.
 */
#include "game/match/VisualTimerCircle.h"

#include "game/match/VisualTimer.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Image.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(VisualTimerCircle)

void VisualTimerCircle::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_visualTimer", _visualTimer);
  visitor.Field("_timerImage", _timerImage);
}

void VisualTimerCircle::Start() {
  if (VisualTimer* timer = _visualTimer.Get()) timer->OnTimeChanged.Subscribe(this, &VisualTimerCircle::OnTimeChanged);
}

void VisualTimerCircle::OnTimeChanged() {
  VisualTimer* timer = _visualTimer.Get();
  engine::Image* image = _timerImage.Get();
  // Either reference may be unset; the fill then stays as it was.
  if (timer && image) image->fillAmount = timer->NormalizedTimer;
}

}  // namespace stonewall
