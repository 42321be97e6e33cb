#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

enum class NavMeshPathStatus {
  PathComplete = 0,  // reaches the target
  PathPartial = 1,   // ends at the reachable point closest to the target
  PathInvalid = 2,   // no path (start or target off the mesh)
};

// A path on the navigation mesh, as the corners an agent walks through (start first).
struct NavMeshPath {
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  // The mesh polygons the path crosses, start first; an agent given this path
  // follows them while they still exist (obstacles rebuild polygons).
  std::vector<std::uint32_t> polygons;

  // The most corners and polygons a search gives.
  static constexpr std::size_t kMaxLength = 256;
  // Room for the longest path, so a path reused for plan after plan never allocates.
  void ReserveFull() {
    if (corners.capacity() < kMaxLength) corners.reserve(kMaxLength);
    if (polygons.capacity() < kMaxLength) polygons.reserve(kMaxLength);
  }

  void Clear() {
    corners.clear();
    polygons.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  // Length along the corners.
  float Length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
    return total;
  }
};

}  // namespace engine
