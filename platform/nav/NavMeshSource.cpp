/*
 * Turns the boxes of source components into geometry for a navigation mesh build. Both kinds add
 * vertices, but the bounds come from walkable boxes alone.
 */
#include "platform/nav/NavMeshSource.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NavMeshSource);

void NavMeshSource::Visit(FieldVisitor& v) {
  v.Field("kind", kind);
  v.Field("center", center);
  v.Field("size", size);
}

void NavMeshSource::Awake() { NavMeshWorld::Current(); }

bool AddNavMeshSources(const std::vector<NavMeshSource*>& sources, NavBuildInput& input) {
  bool anyGround = false;
  for (const NavMeshSource* source : sources) {
    // Vertices from here on belong to this box.
    const std::size_t first = input.vertices.size();
    input.AddBox(source->transform().localToWorldMatrix(), source->center, source->size, source->kind);
    if (source->kind != NavSurface::Walkable) continue;
    for (std::size_t i = first; i < input.vertices.size(); ++i) {
      const glm::vec3& v = input.vertices[i];
      // The first walkable vertex replaces whatever bounds the input held; later ones widen them,
      // so x values 2, -1, 5 end as -1 to 5.
      input.boundsMin = anyGround ? glm::min(input.boundsMin, v) : v;
      input.boundsMax = anyGround ? glm::max(input.boundsMax, v) : v;
      anyGround = true;
    }
  }
  return anyGround;
}

}  // namespace engine
