#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavBuildSettings.h"

namespace engine {

// What a triangle of the static geometry is to the navigation mesh.
enum class NavSurface {
  Walkable = 0,  // ground: walkable where its slope allows
  Obstacle = 1,  // solid: blocks walking where it stands, its top is never walkable
};

// The static geometry a navigation mesh is built from: world-space triangles,
// each with its surface kind, solid volumes, and the region to cover.
struct NavBuildInput {
  // A vertical prism that is solid throughout: no ground inside it (or a step
  // below its bottom) is walkable. Triangles alone only describe surfaces, so the
  // floor inside a tall closed box would otherwise count as open ground.
  struct SolidVolume {
    std::vector<glm::vec2> footprint;  // convex, x/z, counter-clockwise seen from above
    float minY = 0.0f;
    float maxY = 0.0f;
  };

  std::vector<glm::vec3> vertices;
  std::vector<int> indices;          // three per triangle
  std::vector<NavSurface> surfaces;  // one per triangle
  std::vector<SolidVolume> solids;
  // The region the mesh covers (x and z; y only needs to enclose the geometry).
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
  NavBuildSettings settings;

  std::size_t triangleCount() const { return indices.size() / 3; }
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavSurface surface);
  // A box given in a local frame (center and full size), placed in the world by
  // `localToWorld`. An obstacle box is also a solid volume; a walkable box leaves
  // out its bottom face (nothing stands beneath ground).
  void AddBox(const glm::mat4& localToWorld, const glm::vec3& center, const glm::vec3& size, NavSurface surface);
  // Grows the bounds to take in every vertex so far (equal bounds count as unset).
  void FitBoundsToGeometry();
};

}  // namespace engine
