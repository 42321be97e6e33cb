#include "game/building/Crack.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Crack)

void Crack::Visit(engine::FieldVisitor& visitor) { visitor.Field("_duration", _duration); }

void Crack::OnEnable() {
  // A reused crack shows fully opaque again, whatever its last fade reached.
  _alpha = 1.0f;
  StartCoroutine(FadeOut());
}

engine::Routine Crack::FadeOut() {
  co_await engine::WaitSeconds{_duration};
  float elapsed = 0.0f;
  while (elapsed < FadeDuration) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
    _alpha = 1.0f - std::clamp(elapsed / FadeDuration, 0.0f, 1.0f);
  }
  Release();
}

}  // namespace stonewall
