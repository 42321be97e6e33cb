/*
 * Samples short keyed curves at chosen times and compares the result with values worked out by
 * hand. Linear and smooth curves share the same keys, so they differ only in how they go from one
 * key to the next.
 */
#include <gtest/gtest.h>

#include "platform/anim/CurveSampling.h"

namespace engine::animtest {
namespace {

TEST(CurveSamplingTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
  const std::vector<AnimatorGraph::Key> keys = {{0.2f, {0, 0, 0}}, {0.6f, {4, -8, 2}}, {1.0f, {4, 0, 2}}};
  const AnimatorGraph::Curve linear{0, CurveInterpolation::Linear, keys};
  const AnimatorGraph::Curve smooth{0, CurveInterpolation::Smooth, keys};
  struct Case {
    const AnimatorGraph::Curve* curve;
    float time;
    glm::vec3 expected;
  };
  // The segments are 0.4 s long, so 0.3 is a quarter into the first. Smooth turns that quarter t
  // into t * t * (3 - 2 * t) = 0.15625, and 4 times that is 0.625.
  const Case cases[] = {
      {&linear, 0.0f, {0, 0, 0}},  // before the first key
      {&linear, 0.2f, {0, 0, 0}},
      {&linear, 0.3f, {1, -2, 0.5f}},  // a quarter into the first segment
      {&linear, 0.6f, {4, -8, 2}},     // on a key
      {&linear, 0.8f, {4, -4, 2}},
      {&linear, 1.5f, {4, 0, 2}},                  // after the last
      {&smooth, 0.3f, {0.625f, -1.25f, 0.3125f}},  // smoothstep(0.25) = 0.15625
      {&smooth, 0.4f, {2, -4, 1}},                 // half way is half way
      {&smooth, 0.9f, {4, -1.25f, 2}},             // smoothstep(0.75) = 0.84375
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.curve == &linear ? "linear" : "smooth") << " at " << c.time);
    const glm::vec3 value = SampleCurve(*c.curve, c.time);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(value[i], c.expected[i], 1e-5f);
  }
  // A single key has no segment to interpolate in, so its value must hold on both sides.
  const AnimatorGraph::Curve single{0, CurveInterpolation::Smooth, {{0.5f, {7, 7, 7}}}};
  EXPECT_EQ(SampleCurve(single, 0.0f), glm::vec3(7.0f));
  EXPECT_EQ(SampleCurve(single, 2.0f), glm::vec3(7.0f));
}

}  // namespace
}  // namespace engine::animtest
