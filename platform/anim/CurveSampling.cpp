#include "platform/anim/CurveSampling.h"

#include <algorithm>

namespace engine {

glm::vec3 SampleCurve(const AnimatorGraph::Curve& curve, float time) {
  const auto& keys = curve.keys;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; keys ascend, so the one before it starts the segment.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const AnimatorGraph::Key& key) { return t < key.time; });
  const AnimatorGraph::Key& b = *next;
  const AnimatorGraph::Key& a = *(next - 1);
  float s = (time - a.time) / (b.time - a.time);
  // Smooth: a cubic Hermite segment with flat tangents at both keys (smoothstep).
  if (curve.interpolation == CurveInterpolation::Smooth) s = s * s * (3.0f - 2.0f * s);
  return a.value + (b.value - a.value) * s;
}

}  // namespace engine
