#pragma once
#include "platform/core/Component.h"

namespace stonewall {

// Spins its object about its own forward (local z) axis.
class ObjectRotator : public engine::Behaviour {
 public:
  // Degrees per second of game time; positive turns +x towards +y.
  float speed = 0.0f;

  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;
  void Update() override;

 private:
  // Its own transform, which lives as long as this component.
  engine::Transform* _transform = nullptr;
};

}  // namespace stonewall
