#pragma once
#include <array>
#include <glm/glm.hpp>

namespace engine {

// The six planes bounding what a view-projection matrix shows, for throwing out
// shapes that cannot reach the picture before anything is drawn.
class Frustum {
 public:
  // Everything passes.
  Frustum();
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the sphere lies wholly outside one plane.
  bool Overlaps(const glm::vec3& centre, float radius) const;

 private:
  // Each plane as (normal, offset): a point p is inside when dot(n, p) + d >= 0.
  std::array<glm::vec4, 6> planes_;
};

// Radius of a sphere around a unit shape (a cube of side 1 about the origin)
// transformed by `model`; `heightScale` stretches its Y axis first (capsules).
float BoundingRadius(const glm::mat4& model, float heightScale = 1.0f);

}  // namespace engine
