#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace stonewall {

// Floats a pop-up's label upwards and fades it out, afresh each time the pop-up
// appears.
class RisingLabel : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Show();

  engine::Ref<engine::GameObject> _label;
  engine::Ref<engine::CanvasGroup> _group;
  float _riseSpeed = 1.0f;     // world units per second
  float _fadeDelay = 0.7f;     // seconds fully visible
  float _fadeDuration = 0.6f;  // seconds of fading
  glm::vec3 _startPosition{0.0f};
  float _elapsed = 0.0f;
};

}  // namespace stonewall
