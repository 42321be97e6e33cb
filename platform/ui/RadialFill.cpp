#include "platform/ui/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from the centre at that angle leaves the unit square.
glm::vec2 EdgePoint(float radians) {
  const glm::vec2 d(std::cos(radians), std::sin(radians));
  return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

}  // namespace

int RadialFillOutline(float amount, RadialOrigin origin, bool clockwise, glm::vec2 (&points)[6]) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (!(amount > 0.0f)) return 0;
  const float start = (-0.5f + 0.5f * static_cast<float>(origin)) * kPi;  // bottom, right, top, left
  const float sweep = amount * 2.0f * kPi;
  const float turn = clockwise ? -1.0f : 1.0f;

  // The corners (at 45, 135, 225 and 315 degrees) strictly inside the sweep, by how
  // far along it they lie.
  static constexpr glm::vec2 kCorners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  std::pair<float, int> passed[4];
  int corners = 0;
  for (int i = 0; i < 4; ++i) {
    const float corner = (0.25f + 0.5f * static_cast<float>(i)) * kPi;
    float t = std::fmod(turn * (corner - start), 2.0f * kPi);
    if (t < 0.0f) t += 2.0f * kPi;
    if (t > 0.0f && t < sweep) passed[corners++] = {t, i};
  }
  // At most four: an insertion sort (std::sort's unrolled loop trips a false
  // array-bounds warning on a fixed array this small).
  for (int i = 1; i < corners; ++i) {
    for (int j = i; j > 0 && passed[j] < passed[j - 1]; --j) std::swap(passed[j], passed[j - 1]);
  }

  int count = 0;
  points[count++] = EdgePoint(start);
  for (int i = 0; i < corners; ++i) points[count++] = kCorners[passed[i].second];
  points[count++] = EdgePoint(start + turn * sweep);
  return count;
}

}  // namespace engine
