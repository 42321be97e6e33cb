/*
 * Checks the paths planned between two points: straight over open ground, round walls and
 * obstacles, partial when the target is shut in, and none when an end is off the mesh. Walls are
 * part of the geometry before Build, while obstacles carve the finished mesh and can come, move
 * and go. Queries after adding or disabling an obstacle see the change without a frame in between;
 * moving or destroying its object is checked after one frame. Status, length and corners are
 * judged together, as a path can be returned without reaching its target.
 */
#include <cmath>

#include "NavFixture.h"
#include "platform/nav/NavMesh.h"

namespace engine::navtest {
namespace {

class NavMeshPathTest : public NavFixture {
 protected:
  // The return value is dropped on purpose: callers read the status, length and corners of the
  // path instead.
  NavMeshPath PathBetween(const glm::vec3& from, const glm::vec3& to) {
    NavMeshPath path;
    NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
    return path;
  }
  // True when some stretch of the path passes through the rectangle (x/z centre and half size).
  static bool Crosses(const NavMeshPath& path, glm::vec2 center, glm::vec2 half) {
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
      for (int step = 0; step <= 50; ++step) {
        // Each stretch is tested at 51 points including both ends, so a stretch of 12 is checked
        // every 0.24. The rectangle should be wider than that spacing to be noticed.
        const glm::vec3 p = glm::mix(path.corners[i - 1], path.corners[i], static_cast<float>(step) / 50.0f);
        // The comparison is strict, so a path that only touches the rectangle's edge does not
        // count as crossing it.
        if (std::abs(p.x - center.x) < half.x && std::abs(p.z - center.y) < half.y) return true;
      }
    }
    return false;
  }
};

TEST_F(NavMeshPathTest, OpenGroundGivesAStraightCompletePath) {
  Floor(20.0f);
  Build();
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-6.0f, 0.0f, 1.0f}, {6.0f, 0.3f, 1.0f}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Start and target only: open ground must not add corners where the path crosses from one
  // polygon to the next.
  ASSERT_EQ(path.corners.size(), 2u);
  EXPECT_NEAR(HorizontalDistance(path.corners.front(), {-6.0f, 0.0f, 1.0f}), 0.0f, 0.01f);
  EXPECT_NEAR(HorizontalDistance(path.corners.back(), {6.0f, 0.0f, 1.0f}), 0.0f, 0.01f);
  EXPECT_NEAR(path.Length(), 12.0f, 0.05f);
  EXPECT_FALSE(path.polygons.empty());
}

TEST_F(NavMeshPathTest, PathGoesAroundAWall) {
  Floor(20.0f);
  Wall({0.0f, 0.0f}, {1.0f, 10.0f});
  Build();
  const NavMeshPath path = PathBetween({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f});
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Going round needs at least one turn between start and target.
  EXPECT_GE(path.corners.size(), 3u);
  // Round an end of the wall: at least the way through (0, ±5.5).
  EXPECT_GT(path.Length(), 2.0f * std::sqrt(25.0f + 5.5f * 5.5f) - 0.1f);
  // The rectangle is the wall itself, without the margin the mesh keeps, so only a path through
  // the wall fails.
  EXPECT_FALSE(Crosses(path, {0.0f, 0.0f}, {0.5f, 5.0f}));
}

TEST_F(NavMeshPathTest, WalledInTargetGivesAPartialPathEndingAtTheWall) {
  Floor(20.0f);
  Build();
  const glm::vec2 pen(4.0f, 0.0f);
  Enclosure(pen, 3.0f);  // inner half side 1.5, outer 2.0; carved before any frame runs
  const glm::vec3 target(pen.x, 0.0f, pen.y);
  NavMeshHit inside;
  // The target has ground under it that cannot be reached from outside. That is what makes the
  // path partial; a target with no ground near it gives none at all.
  ASSERT_TRUE(NavMesh::SamplePosition(target, inside, 0.5f, NavMesh::AllAreas)) << "the pen keeps ground inside";

  NavMeshPath path;
  // A partial path still counts as success, so callers have to look at the status to know whether
  // it reaches the target.
  EXPECT_TRUE(NavMesh::CalculatePath({-6.0f, 0.0f, 0.0f}, target, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  const glm::vec3 end = path.corners.back();
  const float fromPen = std::max(std::abs(end.x - pen.x), std::abs(end.z - pen.y));
  EXPECT_GE(fromPen, 2.0f) << "the path stays outside the walls";
  // The end may be 2.85 from the centre at most: the half side of 2, the 0.5 margin and 0.35 of
  // slack.
  EXPECT_LE(fromPen, 2.0f + 0.5f + 0.35f) << "and ends against them";
  EXPECT_FALSE(Crosses(path, pen, {2.0f, 2.0f}));
}

TEST_F(NavMeshPathTest, AnObstacleAddedThenRemovedChangesThePath) {
  Floor(20.0f);
  Build();
  const glm::vec3 from(-6.0f, 0.0f, 0.0f);
  const glm::vec3 to(6.0f, 0.0f, 0.0f);
  // The length over open ground is the measure for all that follows, and must come back each time
  // the obstacle goes.
  const float open = PathBetween(from, to).Length();
  EXPECT_NEAR(open, 12.0f, 0.05f);

  NavMeshObstacle& building = Obstacle({0.0f, 0.0f}, {1.0f, 8.0f});
  EXPECT_TRUE(building.isCarving());
  EXPECT_EQ(world().obstacleCount(), 1u);
  const NavMeshPath around = PathBetween(from, to);
  EXPECT_EQ(around.status, NavMeshPathStatus::PathComplete);
  // The obstacle reaches 4 to each side, so with the margin the way is about 2 * sqrt(36 + 20.25)
  // = 15, well over 14.
  EXPECT_GT(around.Length(), open + 2.0f);
  EXPECT_FALSE(Crosses(around, {0.0f, 0.0f}, {0.5f, 4.0f}));

  building.SetEnabled(false);
  EXPECT_EQ(world().obstacleCount(), 0u);
  EXPECT_NEAR(PathBetween(from, to).Length(), open, 0.05f);

  building.SetEnabled(true);
  EXPECT_GT(PathBetween(from, to).Length(), open + 2.0f);
  // The reference to the obstacle must not be used after this. The frame that follows lets the
  // destruction take effect before the count is read.
  Destroy(&building.gameObject());
  Frames(1);
  EXPECT_EQ(world().obstacleCount(), 0u);
  EXPECT_NEAR(PathBetween(from, to).Length(), open, 0.05f);
}

TEST_F(NavMeshPathTest, ObstaclesCarveAlongTheirTurnAndFollowTheirObject) {
  Floor(20.0f);
  Build();
  struct Case {
    float yaw;
    glm::vec3 blocked;
    glm::vec3 free;
  };
  // A long thin box turned by +45 degrees about +Y runs from (-x, +z) to (+x, -z).
  const Case cases[] = {{45.0f, {2.0f, 0.0f, -2.0f}, {2.0f, 0.0f, 2.0f}},
                        {-45.0f, {2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    NavMeshObstacle& wall = Obstacle({0.0f, 0.0f}, {8.0f, 0.4f}, c.yaw);
    NavMeshHit hit;
    // The point lies on the thin box's centre line. The nearest ground is about 0.7 away, half its
    // width of 0.4 plus the margin of 0.5, so a reach of 0.3 finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition(c.blocked, hit, 0.3f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition(c.free, hit, 0.3f, NavMesh::AllAreas));

    // Moved away, the obstacle frees the ground it stood on within a frame.
    wall.transform().SetPosition(glm::vec3(0.0f, 1.0f, 7.0f));
    // The obstacle's move is picked up as the frame runs, so the query has to wait for it.
    Frames(1);
    EXPECT_TRUE(NavMesh::SamplePosition(c.blocked, hit, 0.3f, NavMesh::AllAreas));
    // Takes the obstacle out of the mesh, so that the next turn is tested on open floor.
    wall.SetEnabled(false);
  }
}

TEST_F(NavMeshPathTest, PointsOffTheMeshGiveNoPath) {
  Floor(20.0f);
  Build();
  struct Case {
    const char* name;
    glm::vec3 from;
    glm::vec3 to;
  };
  // One end is good in each case, so the failure comes from the other. The last shows that a
  // coordinate that is not a number is refused as well.
  const Case cases[] = {
      {"start off the mesh", {30.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {"target off the mesh", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f}},
      {"target far above", {0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.0f}},
      {"target not a number", {0.0f, 0.0f, 0.0f}, {std::nanf(""), 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshPath path;
    // A leftover corner from earlier use: a failed query has to clear it, or a caller could follow
    // an old path.
    path.corners.push_back({1.0f, 2.0f, 3.0f});
    EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
  }
}

}  // namespace
}  // namespace engine::navtest
