#include "app/AutopilotFinger.h"

namespace stonewall::app {

void AutopilotFinger::Press(glm::vec2 position) {
  Lift();
  down_ = true;
  position_ = position;
  sink_(engine::PointerPhase::Down, pointerId_, position);
}

void AutopilotFinger::DragTo(glm::vec2 position) {
  if (!down_ || position == position_) return;
  position_ = position;
  sink_(engine::PointerPhase::Move, pointerId_, position);
}

void AutopilotFinger::Lift() {
  if (!down_) return;
  down_ = false;
  tap_.reset();
  sink_(engine::PointerPhase::Up, pointerId_, position_);
}

void AutopilotFinger::TapAfter(float delay, float hold, glm::vec2 position) {
  Lift();
  tap_ = Tap{clock_ + delay, clock_ + delay + hold, position, false};
}

void AutopilotFinger::CancelTap() {
  if (tapWaiting()) tap_.reset();
}

void AutopilotFinger::Advance(float seconds) {
  clock_ += seconds;
  if (!tap_) return;
  if (!tap_->pressed) {
    if (clock_ < tap_->pressAt) return;
    const Tap tap = *tap_;
    Press(tap.position);
    tap_ = tap;
    tap_->pressed = true;
    // The lift waits for a later step even when it is due already, so that the
    // press is seen for at least a frame.
    return;
  }
  if (clock_ >= tap_->liftAt) Lift();
}

}  // namespace stonewall::app
