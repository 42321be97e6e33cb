#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace stonewall {

// Removes its object `_lifetime` seconds of game time after it appears: the
// one-off effects (blood, debris) that no pool takes back.
class TimedDestroy : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void Start() override;

  float Lifetime() const { return _lifetime; }

 private:
  engine::Routine DestroyRoutine();

  float _lifetime = 2.0f;
};

}  // namespace stonewall
