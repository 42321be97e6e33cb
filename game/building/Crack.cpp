/*
 * Runs each activation of a ground mark as one coroutine: wait, lower the opacity frame by frame,
 * release. Awake saves the material's colour once, and ApplyAlpha works from that copy, so fades
 * do not build on each other.
 */
#include "game/building/Crack.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Crack)

void Crack::Visit(engine::FieldVisitor& visitor) {
  VisitPoolFields(visitor);
  visitor.Field("_renderer", _renderer);
  visitor.Field("_duration", _duration);
}

void Crack::Awake() {
  if (engine::MeshRenderer* renderer = _renderer.Get()) _opaqueColor = renderer->material.color;
}

void Crack::OnEnable() {
  // A reused crack shows fully opaque again, whatever its last fade reached.
  _alpha = 1.0f;
  ApplyAlpha();
  StartCoroutine(FadeOut());
}

engine::Routine Crack::FadeOut() {
  co_await engine::WaitSeconds{_duration};
  float elapsed = 0.0f;
  while (elapsed < FadeDuration) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
    // With 0.125 s of 0.5 s elapsed the opacity is 0.75; the clamp holds it at 0 when the last
    // frame overshoots.
    _alpha = 1.0f - std::clamp(elapsed / FadeDuration, 0.0f, 1.0f);
    ApplyAlpha();
  }
  Release();
}

void Crack::ApplyAlpha() {
  engine::MeshRenderer* renderer = _renderer.Get();
  if (!renderer) return;
  glm::vec4 color = _opaqueColor;
  // Multiplied, not assigned, so a half-transparent template stays in proportion: 0.5 at opacity
  // 0.5 gives 0.25.
  color.a *= _alpha;
  renderer->material.color = color;
}

}  // namespace stonewall
