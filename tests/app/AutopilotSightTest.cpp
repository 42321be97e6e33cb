#include "app/AutopilotSight.h"

#include <gtest/gtest.h>

namespace stonewall::app {
namespace {

// A picture that shows the ground within 5 units of the origin along x and z.
bool InSquare(const glm::vec3& point) { return std::abs(point.x) <= 5.0f && std::abs(point.z) <= 5.0f; }

TEST(AutopilotSightTest, OthersOffThePictureSeemToStandWhereTheirIndicatorSits) {
  struct Case {
    const char* name;
    glm::vec3 other, seen;
  };
  const Case cases[] = {
      {"in the picture: where it stands", {3, 0, -2}, {3, 0, -2}},
      {"off to the right: at the right edge, on the way to it", {20, 0, 0}, {5, 0, 0}},
      {"off up and to the left: where the way to it leaves the picture", {-10, 0, 20}, {-2.5f, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 seen = AutopilotSight::Perceived({0, 0, 0}, c.other, InSquare);
    EXPECT_NEAR(seen.x, c.seen.x, 0.01f);
    EXPECT_NEAR(seen.z, c.seen.z, 0.01f);
  }
}

TEST(AutopilotSightTest, WhatItActsOnIsTheSightOfTheDelayAgo) {
  AutopilotSight sight(0.375f);  // three frames of 0.125 s (exact in binary)
  const float frame = 0.125f;
  std::vector<float> recalledX;
  for (int i = 0; i < 8; ++i) {
    sight.Look(frame, {0, 0, 0}, {glm::vec3(static_cast<float>(i) * 0.5f, 0, 0)}, InSquare);
    recalledX.push_back(sight.Recalled().empty() ? -1.0f : sight.Recalled()[0].x);
  }
  // Nothing to react to for the first three frames; then always the place of three frames before.
  const std::vector<float> expected = {-1.0f, -1.0f, -1.0f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
  ASSERT_EQ(recalledX.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(recalledX[i], expected[i], 1e-4f) << "frame " << i;
}

}  // namespace
}  // namespace stonewall::app
