/*
 * Checks the autopilot's steering rules on plain vectors and numbers, without a scene or a running
 * game. A wanted ground direction becomes a point for the finger on the stick, and the other
 * functions choose a way to flee, decide when to build or swing, and pick the next corner to walk
 * to. Functions that choose from a list answer with an index into it and with -1 when there is
 * nothing to choose, so the order of the lists below fixes the expected numbers.
 */
#include "app/AutopilotSteering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace stonewall::app::steering {
namespace {

constexpr float kTolerance = 1e-4f;

TEST(AutopilotSteeringTest, StickPointMapsWorldDirectionsOntoTheStickBeyondItsRim) {
  const glm::vec2 centre(270.0f, 210.0f);
  const glm::vec2 reach(90.0f, 90.0f);
  struct Case {
    glm::vec2 direction;
    glm::vec2 screenDirection;  // unit direction the finger moves on the screen
  };
  // World +x is screen right, world +z is screen up (the stick's y); length does not matter.
  for (const Case& c : {Case{{1, 0}, {1, 0}}, Case{{0, 1}, {0, 1}}, Case{{-3, 0}, {-1, 0}},
                        Case{{0.2f, -0.2f}, {std::sqrt(0.5f), -std::sqrt(0.5f)}}}) {
    const glm::vec2 point = StickPoint(centre, reach, c.direction);
    // Dividing by the reach measures the offset in stick units, where length 1 is the rim. The
    // point has to lie beyond it whatever the length of the direction, since (0.2, -0.2) must read
    // as full as (-3, 0).
    const glm::vec2 offset = (point - centre) / reach;
    EXPECT_GT(glm::length(offset), 1.0f) << "the stick must read full length";
    EXPECT_NEAR(glm::normalize(offset).x, c.screenDirection.x, kTolerance);
    EXPECT_NEAR(glm::normalize(offset).y, c.screenDirection.y, kTolerance);
  }
  // A zero direction has no unit vector, so the result must be the centre itself, compared here
  // without tolerance.
  EXPECT_EQ(StickPoint(centre, reach, glm::vec2(0.0f)), centre);
  // An oval reach scales each axis by its own reach.
  const glm::vec2 oval = StickPoint(centre, glm::vec2(100.0f, 50.0f), glm::vec2(1.0f, 1.0f));
  // For the direction (1, 1) the two fractions of the reach must agree, so with a reach of 100 by
  // 50 the offset in x is twice the offset in y.
  EXPECT_NEAR((oval.x - centre.x) / 100.0f, (oval.y - centre.y) / 50.0f, kTolerance);
}

TEST(AutopilotSteeringTest, DirectionsGoEvenlyRoundStartingAlongX) {
  const auto directions = Directions(8);
  ASSERT_EQ(directions.size(), 8u);
  EXPECT_NEAR(directions[0].x, 1.0f, kTolerance);
  EXPECT_NEAR(directions[2].y, 1.0f, kTolerance);
  EXPECT_NEAR(directions[4].x, -1.0f, kTolerance);
  // Eight directions lie 45 degrees apart. The index wraps with % 8, so the last one is also
  // checked against the first.
  for (std::size_t i = 0; i < directions.size(); ++i) {
    EXPECT_NEAR(glm::length(directions[i]), 1.0f, kTolerance);
    EXPECT_NEAR(glm::dot(directions[i], directions[(i + 1) % 8]), std::cos(3.14159265f / 4.0f), kTolerance);
  }
  EXPECT_TRUE(Directions(0).empty());
}

// Four ways out: east, north, west, south.
std::vector<FleeOption> Compass(bool eastOk, bool northOk, bool westOk, bool southOk) {
  // The order gives the indices the cases expect: 0 east, 1 north, 2 west, 3 south. All are
  // equally open, so openness cannot decide between them.
  return {{{1, 0}, eastOk, 1.0f}, {{0, 1}, northOk, 1.0f}, {{-1, 0}, westOk, 1.0f}, {{0, -1}, southOk, 1.0f}};
}

TEST(AutopilotSteeringTest, FleeRunsAwayFromTheNearestKillerAlongWalkableWays) {
  const glm::vec2 self(0.0f);
  struct Case {
    const char* name;
    std::vector<glm::vec2> killers;
    std::vector<FleeOption> options;
    // A zero vector stands for no earlier way, so no option is favoured for continuing it.
    glm::vec2 previous;
    int expected;
  };
  // With the killer at (4, 3) west would lead away best, but it is walled. South has the dot
  // product -3 with the killer's direction, north has +3 and east +4, so south is left as the best
  // walkable way.
  const std::vector<Case> cases = {
      {"killer east: west", {{5, 0}}, Compass(true, true, true, true), {0, 0}, 2},
      {"killer north-east, west walled: south", {{4, 3}}, Compass(true, true, false, true), {0, 0}, 3},
      {"the nearer of two killers counts", {{-4, 0}, {0, 20}}, Compass(true, true, true, true), {0, 0}, 0},
      {"only a way towards the killer: still taken", {{5, 0}}, Compass(true, false, false, false), {0, 0}, 0},
      {"no way at all", {{5, 0}}, Compass(false, false, false, false), {0, 0}, -1},
      {"no killer: keeps running the way it ran", {}, Compass(true, true, true, true), {0, -1}, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseFlee(self, c.killers, 3.0f, c.options, c.previous), c.expected) << c.name;
  }
}

TEST(AutopilotSteeringTest, FleePrefersOpenGroundAndKeepsItsWayOnNearTies) {
  const glm::vec2 self(0.0f);
  // Killer due south: east and west are equally far; the corner loses.
  std::vector<FleeOption> options = {{{1, 0}, true, 0.0f}, {{-1, 0}, true, 1.0f}};
  EXPECT_EQ(ChooseFlee(self, {{0, -6}}, 3.0f, options, {0, 0}), 1);
  // Open ground is worth a detour past the killer's side, not running into it.
  EXPECT_EQ(ChooseFlee(self, {{-1, -6}}, 3.0f, options, {0, 0}), 1);
  // At (-1, -6) the killer is only slightly to the west and the open west still wins. At (-5, 0)
  // west leads straight into it, so the cornered east is taken.
  EXPECT_EQ(ChooseFlee(self, {{-5, 0}}, 3.0f, options, {0, 0}), 0);
  // Now both ways are equally open and equally far from a killer due south, so only the previous
  // way can break the tie.
  options[0].openness = 1.0f;
  EXPECT_EQ(ChooseFlee(self, {{0, -6}}, 3.0f, options, {1, 0}), 0);
  EXPECT_EQ(ChooseFlee(self, {{0, -6}}, 3.0f, options, {-1, 0}), 1);
  // Keeping the way never outweighs running into the killer.
  EXPECT_EQ(ChooseFlee(self, {{4, 0}}, 3.0f, options, {1, 0}), 1);
  // This option equals options[0] except for the walkable flag, so the lower score can come from
  // that flag alone.
  FleeOption walled{{1, 0}, false, 1.0f};
  EXPECT_LT(FleeScore(self, {{0, -6}}, 3.0f, walled, {0, 0}), FleeScore(self, {{0, -6}}, 3.0f, options[0], {0, 0}));
}

TEST(AutopilotSteeringTest, BuildsOnlyWhenAKillerClosesInWithinRangeAfterAPause) {
  struct Case {
    float distance, closing, since;
    bool expected;
  };
  // The range of 3.5 is inclusive: 3.5 builds and 3.6 does not. The remaining refusals each spoil
  // one other condition: closing in too slowly (0.1), moving away (-2) and too short a pause
  // (0.5).
  for (const Case& c : {Case{3.0f, 2.0f, 5.0f, true}, Case{3.5f, 2.0f, 5.0f, true}, Case{3.6f, 2.0f, 5.0f, false},
                        Case{3.0f, 0.1f, 5.0f, false}, Case{3.0f, -2.0f, 5.0f, false},
                        Case{3.0f, 2.0f, 0.5f, false}}) {
    EXPECT_EQ(ShouldBuild(c.distance, c.closing, c.since, 3.5f), c.expected)
        << c.distance << " " << c.closing << " " << c.since;
  }
}

TEST(AutopilotSteeringTest, InFrontWithinReachAndAngle) {
  const glm::vec2 self(1.0f, 1.0f);
  const glm::vec2 facing(0.0f, 1.0f);
  struct Case {
    glm::vec2 point;
    bool expected;
  };
  // Reach is 1.8 and the angle limit 0.6 acts as a cosine. The point (2, 2) is 1.41 away at 45
  // degrees, cosine 0.71, and passes, while (2.5, 1.2) is near enough but has a cosine of about
  // 0.13. The walker's own place, which has no direction, counts as in front.
  for (const Case& c : {Case{{1, 2.5f}, true}, Case{{1, 3.0f}, false}, Case{{2, 2}, true}, Case{{2.5f, 1.2f}, false},
                        Case{{1, 0}, false}, Case{{1, 1}, true}}) {
    EXPECT_EQ(InFront(self, facing, c.point, 1.8f, 0.6f), c.expected) << c.point.x << "," << c.point.y;
  }
}

TEST(AutopilotSteeringTest, SwingAllowedMirrorsTheAttacksDistanceRule) {
  // The limit is inclusive, as walking exactly 1 unit suffices. In the last check 3 units would be
  // plenty, so only the running swing refuses it.
  const glm::vec3 last(0.0f);
  EXPECT_FALSE(SwingAllowed({0.5f, 0, 0}, last, 1.0f, false));  // 0.25 squared units walked
  EXPECT_TRUE(SwingAllowed({1.0f, 0, 0}, last, 1.0f, false));
  EXPECT_TRUE(SwingAllowed({0.8f, 0, 0.8f}, last, 1.0f, false));  // 1.28 squared
  EXPECT_FALSE(SwingAllowed({3.0f, 0, 0}, last, 1.0f, true));     // a swing runs
}

TEST(AutopilotSteeringTest, NextCornerSkipsCornersUnderFoot) {
  const glm::vec2 self(0.0f);
  // The first two corners are within 0.4 of the walker and are passed over, which leaves (2, 0).
  // If all corners are that near, the last one is returned. The fallback (9, 9) serves only an
  // empty path.
  EXPECT_EQ(NextCorner(self, {{0, 0}, {0.1f, 0}, {2, 0}, {2, 5}}, 0.4f, {9, 9}), glm::vec2(2, 0));
  EXPECT_EQ(NextCorner(self, {{0, 0}, {0.2f, 0}}, 0.4f, {9, 9}), glm::vec2(0.2f, 0));
  EXPECT_EQ(NextCorner(self, {}, 0.4f, {9, 9}), glm::vec2(9, 9));
  EXPECT_EQ(Nearest(self, {{3, 0}, {0, -1}, {2, 2}}), 1);
  EXPECT_EQ(Nearest(self, {}), -1);
}

}  // namespace
}  // namespace stonewall::app::steering
