#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/nav/NavBuildInput.h"

namespace engine {

// Marks a box of an object as static geometry of the level's navigation mesh.
// The mesh is built from every such box of a scene when the scene loads.
//
// Fields (content names in quotes):
// - "kind": NavSurface as an integer. 0 Walkable: ground, walkable on its flat top
//   (its walkable boxes also bound the mesh); 1 Obstacle: solid, nothing walks
//   through or on it (walls, fixed props).
// - "center": the box centre in the object's local space; default (0, 0, 0).
// - "size": the box's full size in local space, scaled, turned and placed by the
//   object's transform; default (1, 1, 1).
class NavMeshSource : public Component {
 public:
  NavSurface kind = NavSurface::Walkable;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  void Visit(FieldVisitor& visitor) override;
  // Makes sure the navigation module exists to hear the scene finish loading.
  void Awake() override;
};

// Adds the boxes of `sources`, in order, to `input`, its bounds those of the
// walkable ones; false when none is walkable.
bool AddNavMeshSources(const std::vector<NavMeshSource*>& sources, NavBuildInput& input);

}  // namespace engine
