#pragma once
#include <glm/glm.hpp>

#include "framework/pool/PooledObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class MeshRenderer;
}

namespace stonewall {

// The mark a hit leaves on the ground: fully visible for `_duration` seconds,
// then it fades out over half a second and goes back to its pool.
class Crack : public korva::PooledObject {
 public:
  static constexpr float FadeDuration = 0.5f;

  void Visit(engine::FieldVisitor& visitor) override;
  // The template's colour is the mark fully visible.
  void Awake() override;
  void OnEnable() override;

  float Duration() const { return _duration; }
  // The mark's current opacity, 1 when it appears.
  float Alpha() const { return _alpha; }
  engine::MeshRenderer* Renderer() const { return _renderer.Get(); }

 private:
  engine::Routine FadeOut();
  void ApplyAlpha();

  engine::Ref<engine::MeshRenderer> _renderer;
  float _duration = 1.0f;
  float _alpha = 1.0f;
  glm::vec4 _opaqueColor{1.0f};
};

}  // namespace stonewall
