#pragma once
#include "platform/physics/Collider.h"

namespace engine {

// An oriented box, `size` long on each local axis (times the object's scale).
class BoxCollider : public Collider {
 public:
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& value);

  ColliderShape shape() const override;
  void Visit(FieldVisitor& visitor) override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
