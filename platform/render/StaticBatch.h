#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A corner of a merged shape, already placed in the world, with its shape's colour.
struct StaticVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
  glm::vec4 color{1.0f};
  float lit = 1.0f;
};

// The opaque shapes of a StaticGeometry group as one mesh in world space: each
// triangle wound so that (b - a) x (c - a) points out of its shape; the shapes
// follow each other from the smallest to the largest, so that what stands on
// the ground is drawn before the ground it hides.
struct StaticBatch {
  std::vector<StaticVertex> vertices;
  std::vector<std::uint32_t> indices;
  int shapes = 0;
  // A sphere around all of it.
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
  // Something under the group is drawn on its own (it blends, casts a blob shadow,
  // shows a silhouette, is switched off, or is a particle system or a light).
  bool holdsOthers = false;
};

}  // namespace engine
