#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class NavMeshWorld;

// A box carved out of the navigation mesh while the component is enabled, so
// agents path around it (a standing building carries one). The box is given in
// the object's local space and follows the object's position, scale and turn
// about the vertical axis; it is carved grown by the mesh's agent radius.
// Changes (enabling, moving, resizing) reach the mesh before the next path query
// or agent step, even within the same frame.
class NavMeshObstacle : public Behaviour {
 public:
  // Content fields.
  glm::vec3 center{0.0f};  // box centre, local
  glm::vec3 size{1.0f};    // box full size, local

  void Visit(FieldVisitor& visitor) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isCarving() const { return handle_ != 0; }

 private:
  friend class NavMeshWorld;

  struct Box {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.0f};
    float yaw = 0.0f;
  };
  Box WorldBox() const;
  // Called by the world: carve, uncarve, and carve anew where the box now is.
  void Carve(NavMeshWorld& world);
  void Uncarve(NavMeshWorld& world);
  void Refresh(NavMeshWorld& world);

  NavMeshWorld* world_ = nullptr;
  int handle_ = 0;
  Box carved_;
  // What the last look at the box saw: while neither the transform nor the fields
  // changed, the box is where it was then.
  std::uint64_t seenTransform_ = 0;
  glm::vec3 seenCenter_{0.0f};
  glm::vec3 seenSize_{0.0f};
};

}  // namespace engine
