#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// A capsule along one local axis (Y unless `direction` says 0 for X or 2 for Z).
// `height` runs from end to end, caps included; a height below twice the radius
// makes a sphere. The axis' scale stretches the height, the larger of the other
// two the radius.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int axis);

  ColliderShape shape() const override;
  void Visit(FieldVisitor& visitor) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
