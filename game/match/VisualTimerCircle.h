#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

namespace stonewall {

class VisualTimer;

// The circular gauge of a countdown: its image's fill follows the timer's
// remaining fraction at every change of the shown time.
class VisualTimerCircle : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

 private:
  void OnTimeChanged();

  engine::Ref<VisualTimer> _visualTimer;
  engine::Ref<engine::Image> _timerImage;
};

}  // namespace stonewall
