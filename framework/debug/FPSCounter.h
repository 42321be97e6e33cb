#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace korva {

// Shows the frame rate on the text of its own object, refreshed every `updateTime` seconds.
class FPSCounter : public engine::Component {
 public:
  float updateTime = 1.0f;

  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  // "FPS: " and 1 / frameTime rounded to the nearest integer, halves to even.
  static std::string FormatFps(float frameTime);

 private:
  engine::Routine FPSCounterRoutine();

  engine::Ref<engine::Text> text;
};

}  // namespace korva
