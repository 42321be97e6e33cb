#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The primitive shapes that models are built from. Content stores the number.
enum class MeshKind { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Cone = 4, Plane = 5 };
inline constexpr int kMeshKindCount = 6;

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  // unit length
};

// Triangles over shared vertices, each wound so that (b - a) x (c - a) points out
// of the shape.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace engine
