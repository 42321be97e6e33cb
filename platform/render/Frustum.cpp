/*
 * Turns a view-projection matrix into six inward-facing planes and tests bounding spheres against
 * each in turn.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace engine {

// A zero normal with offset 1 puts every point at distance 1, so no radius from zero up fails.
Frustum::Frustum() { planes_.fill(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)); }

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix: clip-space x, y, z and w as functions of the point.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // Clip space keeps -w <= x <= w, hence w + x >= 0 and w - x >= 0; y and z likewise.
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (glm::vec4& plane : planes_) {
    const float length = glm::length(glm::vec3(plane));
    // Dividing the offset too makes the dot product a true distance, comparable with a radius.
    if (length > 0.0f) plane /= length;
  }
}

bool Frustum::Overlaps(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

float BoundingRadius(const glm::mat4& model, float heightScale) {
  const glm::vec3 x(model[0]), y(model[1] * heightScale), z(model[2]);
  // Half the box's diagonal: an untransformed cube gives 0.5 * sqrt(3), about 0.87.
  return 0.5f * std::sqrt(glm::dot(x, x) + glm::dot(y, y) + glm::dot(z, z));
}

}  // namespace engine
