/*
 * Drives navigation agents frame by frame and checks how they plan, walk, brake, sample, warp and
 * avoid each other. Tests lay a floor and walls and call Build before creating an agent, except
 * where the lack of a mesh is itself the subject. SetDestination or SetPath gives the agent a
 * path, Frames moves it along, and the transform, remaining distance and velocity show the result.
 * An infinite remaining distance means there is no path, while zero means arrival. Tolerances
 * allow for one frame's motion or for floating point error.
 */
#include <cmath>
#include <vector>

#include "NavFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavMesh.h"

namespace engine::navtest {
namespace {

class NavMeshAgentTest : public NavFixture {
 protected:
  // Runs frames until the agent is within `near` of the target or the frames run out.
  int WalkUntilNear(NavMeshAgent& agent, const glm::vec3& target, float near, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      // The distance is checked before a frame is run, so the result is the number of frames used,
      // and 0 for an agent that starts out near. The comparison is strict: a `near` of 0 never
      // holds, and the walk then takes all of maxFrames.
      if (HorizontalDistance(agent.transform().position(), target) < near) return frame;
      Frames(1);
    }
    return maxFrames;
  }
};

TEST_F(NavMeshAgentTest, WalksToItsDestinationOverFrames) {
  Floor(20.0f);
  Build();
  NavMeshAgent& agent = Agent({-6.0f, 0.5f, -6.0f});
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.01f) << "placed onto the mesh";
  EXPECT_FALSE(agent.hasPath());
  // With no path the distance is infinite, not 0, so that code waiting for a small distance does
  // not take an idle agent for one that has arrived.
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));

  const glm::vec3 target(6.0f, 0.0f, 6.0f);
  ASSERT_TRUE(agent.SetDestination(target));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
  // The way is 12 along x and 12 along z, a straight diagonal of about 16.97.
  EXPECT_NEAR(agent.remainingDistance(), 12.0f * std::sqrt(2.0f), 0.05f);
  EXPECT_NEAR(HorizontalDistance(agent.destination(), target), 0.0f, 0.01f);

  float previous = agent.remainingDistance();
  float topSpeed = 0.0f;
  for (int frame = 0; frame < 500; ++frame) {
    Frames(1);
    const float remaining = agent.remainingDistance();
    // On open ground nothing may lengthen the way, so the distance can only shrink. The 1e-3 takes
    // up rounding, also in the frames after arrival when it no longer changes.
    ASSERT_LE(remaining, previous + 1e-3f) << "frame " << frame;
    previous = remaining;
    topSpeed = std::max(topSpeed, glm::length(agent.velocity()));
  }
  // The peak is collected during the walk because the agent is nearly at rest by the time the loop
  // ends.
  EXPECT_NEAR(topSpeed, agent.speed, 0.05f);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), target), 0.1f);
  EXPECT_LT(agent.remainingDistance(), 0.1f);
  EXPECT_LT(glm::length(agent.velocity()), 0.2f);
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.01f);
  // A dot product of 0.95 allows the agent to face about 18 degrees off the diagonal it walked.
  EXPECT_GT(glm::dot(agent.transform().forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f))), 0.95f)
      << "turned toward where it walked";
  // Arriving does not clear the path; ResetPath, a warp or disabling the agent does.
  EXPECT_TRUE(agent.hasPath());
}

// Along a winding course of many corners, and after an obstacle changes the way,
// the remaining distance is the length of the path ahead, corner by corner.
TEST_F(NavMeshAgentTest, RemainingDistanceIsTheLengthOfThePathAheadAlongAWindingCourse) {
  Floor(30.0f);
  // Each wall is 24 long on a floor reaching from -15 to 15. At x = -9 it covers z from -9 to 15
  // and leaves the gap at the low end; at x = -3 it covers -15 to 9 and leaves it at the high end.
  for (float x : {-9.0f, -3.0f, 3.0f, 9.0f}) {
    const float side = (x == -9.0f || x == 3.0f) ? 1.0f : -1.0f;  // gaps at alternate ends
    Wall({x, side * 3.0f}, {1.0f, 24.0f});
  }
  Build();
  NavMeshAgent& agent = Agent({-13.0f, 0.0f, -12.0f});
  ASSERT_TRUE(agent.SetDestination({13.0f, 0.0f, 12.0f}));
  // Sums the stretches between neighbouring corners of the agent's current path. It has to be
  // called anew after each frame, and a path of fewer than two corners gives 0.
  auto lengthAhead = [&agent] {
    const NavMeshPath path = agent.path();
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
  };
  // Two turns round each of the four wall ends, plus start and target, make ten corners; nine
  // leaves room for one pair to merge.
  ASSERT_GE(agent.path().corners.size(), 9u) << "a course of many corners";
  for (int frame = 0; frame < 400; ++frame) {
    // The obstacle goes in before the frame runs, so the check of frame 150 already covers the
    // changed way.
    if (frame == 150) Obstacle({0.0f, 0.0f}, {2.0f, 2.0f});  // across the way between two gaps
    Frames(1);
    ASSERT_NEAR(agent.remainingDistance(), lengthAhead(), 1e-3f) << "frame " << frame;
  }
  // Had the agent arrived early, the loop would have gone on comparing zero with zero and proved
  // little.
  EXPECT_GT(agent.remainingDistance(), 1.0f) << "still on the way";
}

TEST_F(NavMeshAgentTest, WalksAroundAWallWithoutEnteringIt) {
  Floor(20.0f);
  Wall({0.0f, 0.0f}, {1.0f, 10.0f});
  Build();
  NavMeshAgent& agent = Agent({-5.0f, 0.0f, 0.0f});
  const glm::vec3 target(5.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination(target));
  // The straight way is 10, but passing the wall's end at about (0, 5.5) takes at least 2 *
  // sqrt(25 + 30.25), about 14.9.
  EXPECT_GT(agent.remainingDistance(), 14.0f);
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1);
    const glm::vec3 p = agent.transform().position();
    // The wall's half thickness is 0.5 and its half length 5. The agent's centre may come closer
    // than its radius by a fifth of it, which leaves room for steering, but no further.
    ASSERT_FALSE(std::abs(p.x) < 0.5f + agent.radius * 0.8f && std::abs(p.z) < 5.0f) << "frame " << frame;
  }
  EXPECT_LT(HorizontalDistance(agent.transform().position(), target), 0.1f);
}

TEST_F(NavMeshAgentTest, IsStoppedHaltsItOnItsPath) {
  Floor(20.0f);
  Build();
  NavMeshAgent& agent = Agent({-6.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
  Frames(30);
  agent.isStopped = true;
  Frames(50);  // brakes from full speed in under half a second
  // Position and distance are taken after the braking frames, so the next 50 frames measure only
  // drift while stopped.
  const glm::vec3 halted = agent.transform().position();
  const float remaining = agent.remainingDistance();
  Frames(50);
  EXPECT_NEAR(glm::distance(agent.transform().position(), halted), 0.0f, 1e-3f);
  EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(agent.remainingDistance(), remaining, 1e-3f);
  // More than 5 still to go shows that the agent was halted on its way and had not simply arrived.
  EXPECT_GT(remaining, 5.0f);

  // Clearing the flag is enough to walk on: the path was kept, so no new SetDestination is needed.
  agent.isStopped = false;
  Frames(30);
  EXPECT_LT(agent.remainingDistance(), remaining - 1.0f);
}

TEST_F(NavMeshAgentTest, SamplesPointsAheadAlongItsPath) {
  Floor(20.0f);
  Wall({0.0f, 0.0f}, {1.0f, 10.0f});
  Build();
  NavMeshAgent& agent = Agent({-5.0f, 0.0f, 0.0f});
  NavMeshHit hit;
  // The return value is true when the sample ends before the full distance asked for, and false
  // when it gets that far. Without a path it ends at once.
  EXPECT_TRUE(agent.SamplePathPosition(1, 1.0f, hit)) << "no path: the agent's own place";
  EXPECT_NEAR(HorizontalDistance(hit.position, {-5.0f, 0.0f, 0.0f}), 0.0f, 0.01f);

  const glm::vec3 target(5.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination(target));
  Frames(20);
  // No frame runs after this, so the distance stays valid for all the samples below.
  const float remaining = agent.remainingDistance();
  for (float ahead : {0.5f, 1.0f, 3.0f, 9.0f}) {
    SCOPED_TRACE(ahead);
    EXPECT_FALSE(agent.SamplePathPosition(1, ahead, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_FLOAT_EQ(hit.distance, ahead);
    // The distance ahead is measured along the path. Past a bend the straight line to the point is
    // shorter, hence an upper bound and not an equality.
    EXPECT_LE(HorizontalDistance(hit.position, agent.nextPosition()), ahead + 1e-3f);
    // The point lies on the path: the way on from it is what is left after it.
    NavMeshPath rest;
    ASSERT_TRUE(NavMesh::CalculatePath(hit.position, target, NavMesh::AllAreas, rest));
    EXPECT_NEAR(rest.Length(), remaining - ahead, 0.05f);
  }
  // The path is far shorter than 100, so the sample stops at the target and reports the distance
  // it really covered.
  EXPECT_TRUE(agent.SamplePathPosition(NavMesh::AllAreas, 100.0f, hit)) << "past the end";
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(HorizontalDistance(hit.position, target), 0.0f, 0.01f);
  EXPECT_NEAR(hit.distance, remaining, 1e-3f);
}

TEST_F(NavMeshAgentTest, CalculatePathLeavesItsOwnPathAlone) {
  Floor(20.0f);
  Build();
  NavMeshAgent& agent = Agent({-4.0f, 0.0f, 0.0f});
  NavMeshPath path;
  ASSERT_TRUE(agent.CalculatePath({4.0f, 0.0f, 3.0f}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_NEAR(HorizontalDistance(path.corners.front(), {-4.0f, 0.0f, 0.0f}), 0.0f, 0.01f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));

  // The calculated path is only taken up here; until then the agent had none of its own.
  ASSERT_TRUE(agent.SetPath(path));
  EXPECT_TRUE(agent.hasPath());
  EXPECT_NEAR(agent.remainingDistance(), path.Length(), 0.01f);
  EXPECT_NEAR(agent.path().Length(), path.Length(), 0.01f);

  agent.ResetPath();
  EXPECT_FALSE(agent.hasPath());
  EXPECT_TRUE(std::isinf(agent.remainingDistance()));
  const glm::vec3 before = agent.transform().position();
  Frames(10);
  EXPECT_NEAR(glm::distance(agent.transform().position(), before), 0.0f, 1e-3f);

  // A path that no calculation has filled in is refused.
  NavMeshPath invalid;
  EXPECT_FALSE(agent.SetPath(invalid));
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavMeshAgentTest, AnswersNothingOffTheMesh) {
  // The capture has to exist before the failing call, or its error would go unseen.
  coretest::LogCapture log;
  // This agent is created before there is any floor, and must be placed by the later Build without
  // being created again.
  NavMeshAgent& early = Agent({2.0f, 0.0f, 2.0f});
  EXPECT_FALSE(early.isOnNavMesh()) << "no mesh yet";
  EXPECT_TRUE(std::isinf(early.destination().x));
  Floor(20.0f);
  Build();
  EXPECT_TRUE(early.isOnNavMesh()) << "placed once the mesh is built";

  NavMeshAgent& stray = Agent({40.0f, 0.0f, 0.0f});
  EXPECT_FALSE(stray.isOnNavMesh());
  EXPECT_FALSE(stray.SetDestination({0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(log.AnyErrorContains("SetDestination"));
  EXPECT_TRUE(std::isinf(stray.remainingDistance()));

  ASSERT_TRUE(early.SetDestination({-3.0f, 0.0f, 0.0f}));
  // Disabling takes the agent off the mesh and drops its path. Enabling places it again, ready for
  // a new destination.
  early.SetEnabled(false);
  EXPECT_FALSE(early.isOnNavMesh());
  EXPECT_FALSE(early.hasPath());
  NavMeshPath path;
  EXPECT_FALSE(early.CalculatePath({-3.0f, 0.0f, 0.0f}, path));
  early.SetEnabled(true);
  EXPECT_TRUE(early.isOnNavMesh());
  EXPECT_FALSE(early.SetDestination({0.0f, 0.0f, 30.0f})) << "a target off the mesh";
  EXPECT_FALSE(early.hasPath());
}

TEST_F(NavMeshAgentTest, WarpsAndFollowsItsTransformWhenMovedByHand) {
  Floor(20.0f);
  Build();
  NavMeshAgent& agent = Agent({-6.0f, 0.0f, 0.0f});
  const glm::vec3 target(6.0f, 0.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination(target));
  Frames(5);
  // Moving the transform directly is not a warp: the agent takes up the new place in the next
  // frame and keeps its destination.
  agent.transform().SetPosition({-6.0f, 0.0f, 5.0f});
  Frames(1);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), {-6.0f, 0.0f, 5.0f}), 0.1f);
  EXPECT_TRUE(agent.hasPath());
  // From (-6, 5) to (6, 0) is sqrt(144 + 25) = 13; the tolerance covers the step walked in that
  // frame.
  EXPECT_NEAR(agent.remainingDistance(), std::sqrt(144.0f + 25.0f), 0.15f);

  // Warp puts the point down onto the mesh, here from a height of 0.6, and drops the path. A warp
  // that finds no mesh returns false and leaves the agent where it was.
  EXPECT_TRUE(agent.Warp({3.0f, 0.6f, 3.0f}));
  EXPECT_NEAR(glm::distance(agent.transform().position(), {3.0f, 0.0f, 3.0f}), 0.0f, 0.01f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FALSE(agent.Warp({50.0f, 0.0f, 0.0f}));
  EXPECT_NEAR(glm::distance(agent.transform().position(), {3.0f, 0.0f, 3.0f}), 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, WalledInTargetBringsItToTheWall) {
  Floor(20.0f);
  Build();
  NavMeshAgent& agent = Agent({-6.0f, 0.0f, 0.0f});
  const glm::vec2 pen(5.0f, 0.0f);
  ASSERT_TRUE(agent.SetDestination({pen.x, 0.0f, pen.y}));
  // The path is complete while the ground is still open, so the partial status further down comes
  // from the walls alone.
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
  Frames(40);

  Enclosure(pen, 3.0f);  // outer half side 2
  Frames(1);
  EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial) << "replanned against the new walls";
  // Takes the larger of the two axis distances, which is the same all along a square's side: a
  // point 2 off in x and 1.5 in z gives 2, just on the outer face.
  const auto fromPen = [&](const glm::vec3& p) { return std::max(std::abs(p.x - pen.x), std::abs(p.z - pen.y)); };
  const glm::vec3 end = agent.path().corners.back();
  EXPECT_GE(fromPen(end), 2.0f);
  // Outer half side 2, plus the 0.5 the mesh keeps from walls, plus 0.35 of slack: the path may
  // end at most 2.85 from the centre.
  EXPECT_LE(fromPen(end), 2.0f + 0.5f + 0.35f);
  Frames(400);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), end), 0.1f);
  EXPECT_LT(agent.remainingDistance(), 0.1f);
}

TEST_F(NavMeshAgentTest, StoppingDistanceEndsTheWalkShortOfTheTarget) {
  Floor(20.0f);
  Build();
  NavMeshAgent& agent = Agent({-6.0f, 0.0f, 0.0f});
  agent.stoppingDistance = 2.0f;
  ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 0.0f}));
  // A `near` of 0 is never met, so this runs all 300 frames and the agent has time to come to
  // rest.
  WalkUntilNear(agent, {6.0f, 0.0f, 0.0f}, 0.0f, 300);
  EXPECT_LE(agent.remainingDistance(), 2.0f);
  EXPECT_GT(agent.remainingDistance(), 0.8f) << "braking from full speed takes under a metre";
  EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
}

TEST_F(NavMeshAgentTest, AgentsCrossingPathsKeepApart) {
  Floor(20.0f);
  Build();
  NavMeshAgent& a = Agent({-5.0f, 0.0f, 0.0f});
  // The small offset in z keeps the two from meeting exactly head on.
  NavMeshAgent& b = Agent({5.0f, 0.0f, 0.05f});
  ASSERT_TRUE(a.SetDestination({5.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(b.SetDestination({-5.0f, 0.0f, 0.0f}));
  // Larger than any distance on this floor, whose diagonal is about 28.3, so the first frame
  // replaces it.
  float closest = 100.0f;
  for (int frame = 0; frame < 400; ++frame) {
    Frames(1);
    closest = std::min(closest, HorizontalDistance(a.transform().position(), b.transform().position()));
  }
  // Tracked over the whole walk, since a moment's overlap would not show at the end. A tenth of
  // the summed radii is tolerated.
  EXPECT_GT(closest, (a.radius + b.radius) * 0.9f);
  EXPECT_LT(HorizontalDistance(a.transform().position(), {5.0f, 0.0f, 0.0f}), 0.2f);
  EXPECT_LT(HorizontalDistance(b.transform().position(), {-5.0f, 0.0f, 0.0f}), 0.2f);
}

}  // namespace
}  // namespace engine::navtest
