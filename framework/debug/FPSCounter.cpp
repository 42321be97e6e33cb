#include "framework/debug/FPSCounter.h"

#include <cmath>

#include "framework/access/FrameworkError.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(FPSCounter);

void FPSCounter::Visit(engine::FieldVisitor& visitor) { visitor.Field("updateTime", updateTime); }

void FPSCounter::Start() {
  text.Reset(gameObject().GetComponent<engine::Text>());
  if (!text) throw FrameworkError("FPSCounter on \"" + gameObject().name() + "\" has no Text on its object");
  StartCoroutine(FPSCounterRoutine());
}

std::string FPSCounter::FormatFps(float frameTime) {
  // Before the first frame there is no rate to show.
  if (!(frameTime > 0.0f)) return "FPS: 0";
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return "FPS: " + std::to_string(static_cast<long long>(std::nearbyint(1.0f / frameTime)));
}

engine::Routine FPSCounter::FPSCounterRoutine() {
  while (true) {
    // The frame's own length, also when Start runs inside a fixed step.
    if (engine::Text* label = text.Get()) label->text = FormatFps(engine::Time::unscaledDeltaTime);
    co_await engine::WaitSeconds{updateTime};
  }
}

}  // namespace korva
