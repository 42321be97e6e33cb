#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "platform/ui/PointerPhase.h"

namespace stonewall::app {

// One of the autopilot's fingers on the screen. It presses, drags and lifts at once
// when told, and taps after a wait: the press comes when the wait is over, the
// lift a moment later at the same place. Every touch leaves through the sink,
// which in the game is the UI event system's pointer entry.
class AutopilotFinger {
 public:
  using Sink = std::function<void(engine::PointerPhase phase, int pointerId, glm::vec2 position)>;

  // Pointer ids of their own, so that they never take over a real finger, the
  // mouse or the keyboard's stick pointer: the thumb on the stick, the finger that taps.
  static constexpr int kThumb = 2000;
  static constexpr int kIndex = 2001;

  AutopilotFinger(Sink sink, int pointerId) : sink_(std::move(sink)), pointerId_(pointerId) {}

  // Lifts first when already down.
  void Press(glm::vec2 position);
  // Nothing while the finger is up.
  void DragTo(glm::vec2 position);
  // Nothing while the finger is up.
  void Lift();

  // A tap at `position` after `delay` seconds, held for `hold` seconds; replaces a
  // tap still waiting, and lifts a held finger first.
  void TapAfter(float delay, float hold, glm::vec2 position);
  // Forgets a tap that has not pressed yet; one already pressed still lifts.
  void CancelTap();
  // A tap is waiting or pressed and not yet lifted.
  bool tapping() const { return tap_.has_value(); }
  // The tap is still waiting to press.
  bool tapWaiting() const { return tap_ && !tap_->pressed; }

  // Moves the finger's clock on and does what falls due.
  void Advance(float seconds);

  bool down() const { return down_; }
  glm::vec2 position() const { return position_; }

 private:
  struct Tap {
    float pressAt = 0.0f;
    float liftAt = 0.0f;
    glm::vec2 position{0.0f};
    bool pressed = false;
  };

  Sink sink_;
  int pointerId_;
  bool down_ = false;
  glm::vec2 position_{0.0f};
  float clock_ = 0.0f;
  std::optional<Tap> tap_;
};

}  // namespace stonewall::app
