#pragma once
#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"

namespace engine {
class GameObject;
}

namespace stonewall {

// Reports the physics collisions of its object with objects on chosen layers.
class CollisionDetector : public engine::Behaviour {
 public:
  void Visit(engine::FieldVisitor& visitor) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

  int LayerMask() const { return _layerMask; }

  // Each carries the other object. Collision: the object was bumped into;
  // CollisionEnter / CollisionExit: such a collision begins / ends.
  engine::HandlerList<engine::GameObject&> Collision;
  engine::HandlerList<engine::GameObject&> CollisionEnter;
  engine::HandlerList<engine::GameObject&> CollisionExit;

 private:
  bool Counts(const engine::GameObject& other) const;

  int _layerMask = 0;
};

}  // namespace stonewall
