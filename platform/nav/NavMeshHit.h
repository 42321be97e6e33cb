#pragma once
#include <glm/glm.hpp>
#include <limits>

namespace engine {

// The answer of a point query on the navigation mesh. A query that finds nothing
// leaves position and distance infinite.
struct NavMeshHit {
  glm::vec3 position{std::numeric_limits<float>::infinity()};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;      // area bit of the polygon at position
  bool hit = false;  // what the query reports as found (see each query)
};

}  // namespace engine
