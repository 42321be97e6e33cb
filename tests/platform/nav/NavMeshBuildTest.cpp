/*
 * Checks how a mesh is made from scene sources or from hand-filled input, and what position
 * queries on it return. Most tests put sources in the scene and call Build; others fill a
 * NavBuildInput, fit its bounds once the geometry is in, and pass it to the world. SamplePosition
 * then shows where the ground ended up, within a reach and an area mask. A failed build leaves no
 * mesh and a reason in lastError, and path queries made then fail.
 */
#include <cmath>

#include "NavFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/nav/NavMesh.h"

namespace engine::navtest {
namespace {

class NavMeshBuildTest : public NavFixture {};

TEST_F(NavMeshBuildTest, BuildsFromTheSceneSources) {
  Floor(20.0f);
  Wall({0.0f, 0.0f}, {1.0f, 6.0f});
  Build();
  EXPECT_TRUE(world().hasMesh());
  EXPECT_GT(world().tileCount(), 0);
  EXPECT_GT(world().polygonCount(), 0);
  EXPECT_GT(world().lastBuildMilliseconds(), 0.0);
}

TEST_F(NavMeshBuildTest, SamplePositionSnapsOntoTheMesh) {
  Floor(20.0f);
  Wall({0.0f, 0.0f}, {2.0f, 2.0f});
  // Tall enough that its inside would pass for a walkable room were it hollow.
  Source("Block", NavSurface::Obstacle, {-6.0f, 1.5f, -6.0f}, {3.0f, 3.0f, 3.0f});
  Build();
  struct Case {
    const char* name;
    glm::vec3 probe;
    float maxDistance;
    int areaMask;
    bool found;
  };
  // Each miss fails for one reason. The second probe is 1.5 up with a reach of 1, and x = 15 lies
  // 5 past the floor's edge with a reach of 2. Inside the wall the nearest ground is about 1.3
  // away and within reach, while in the middle of the tall block it is about 2 away with a reach
  // of 1.
  const Case cases[] = {
      {"above the floor", {3.0f, 1.0f, 3.0f}, 2.0f, NavMesh::AllAreas, true},
      {"above the floor, out of reach", {3.0f, 1.5f, 3.0f}, 1.0f, NavMesh::AllAreas, false},
      {"ground area only", {3.0f, 0.5f, -3.0f}, 2.0f, 1 << NavMesh::WalkableArea, true},
      {"an area mask without the ground", {3.0f, 0.5f, -3.0f}, 2.0f, 2, false},
      {"beyond the floor's edge", {15.0f, 0.0f, 0.0f}, 2.0f, NavMesh::AllAreas, false},
      {"inside a wall", {0.0f, 0.0f, 0.2f}, 3.0f, NavMesh::AllAreas, true},
      {"inside a tall block", {-6.0f, 0.0f, -6.0f}, 1.0f, NavMesh::AllAreas, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.probe, hit, c.maxDistance, c.areaMask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) {
      // A miss leaves the position infinite, so the distance and height checks below would mean
      // nothing.
      EXPECT_TRUE(std::isinf(hit.position.x));
      continue;
    }
    EXPECT_NEAR(hit.position.y, 0.0f, 0.01f);
    // The distance includes height: a probe 1 above open floor reports 1, not 0.
    EXPECT_NEAR(hit.distance, glm::distance(c.probe, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_EQ(hit.mask, 1 << NavMesh::WalkableArea);
    // The mesh keeps the agent radius (0.5) from the wall's sides (at 1).
    const float fromWallCentre = std::max(std::abs(hit.position.x), std::abs(hit.position.z));
    // Only the probe inside the wall ends up this near its centre. It must be at least 1.35 out,
    // which is the wall's 1 plus the radius 0.5, less 0.15 of slack. The other hits lie straight
    // below their probes.
    if (fromWallCentre < 2.0f) {
      EXPECT_GE(fromWallCentre, 1.35f);
    } else {
      EXPECT_NEAR(HorizontalDistance(hit.position, c.probe), 0.0f, 0.01f);
    }
  }
}

// Probes near the mesh and far from it find the same nearest point: the mesh's edge
// beside them (found with a narrow search first, then a wide one when that holds
// nothing near enough).
TEST_F(NavMeshBuildTest, SamplePositionFindsTheNearestEdgePointNearAndFar) {
  Floor(20.0f);
  Build();
  NavMeshHit far;
  ASSERT_TRUE(NavMesh::SamplePosition({16.0f, 0.0f, 3.0f}, far, 8.0f, NavMesh::AllAreas));
  // The edge is measured and not assumed, because how far the mesh stops short of the floor's rim
  // depends on the build. The range only rules out a mesh that is much too small or hangs over.
  const float edge = far.position.x;
  ASSERT_GT(edge, 9.0f);
  ASSERT_LT(edge, 10.01f);
  ASSERT_TRUE(NavMesh::SamplePosition({-16.0f, 0.0f, 3.0f}, far, 8.0f, NavMesh::AllAreas));
  const float westEdge = far.position.x;
  // The mesh's corner as a wide search sees it (a backend's mesh may cut the corner a little).
  ASSERT_TRUE(NavMesh::SamplePosition({14.0f, 0.0f, 14.0f}, far, 12.0f, NavMesh::AllAreas));
  const glm::vec3 corner = far.position;
  struct Case {
    glm::vec3 probe;
    glm::vec3 nearest;
  };
  // The offsets of 0.49 and 0.51 lie on either side of half a metre, so a search that widens in
  // between would show a jump there. The others cover farther probes, the west side, the corner
  // and a point above open ground.
  const Case cases[] = {
      {{edge + 0.2f, 0.0f, 3.0f}, {edge, 0.0f, 3.0f}},
      {{edge + 0.49f, 0.3f, -2.0f}, {edge, 0.0f, -2.0f}},
      {{edge + 0.51f, 0.0f, 1.0f}, {edge, 0.0f, 1.0f}},
      {{edge + 1.5f, 0.0f, 0.0f}, {edge, 0.0f, 0.0f}},
      {{westEdge - 4.0f, 0.0f, 5.0f}, {westEdge, 0.0f, 5.0f}},
      {{westEdge - 0.3f, 0.0f, 5.0f}, {westEdge, 0.0f, 5.0f}},
      {{edge + 0.3f, 0.0f, edge + 0.3f}, corner},
      {{2.0f, 1.5f, 2.0f}, {2.0f, 0.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.probe.x << ", " << c.probe.y << ", " << c.probe.z);
    NavMeshHit hit;
    // The farthest probe is 4 from the edge, so a reach of 6 finds ground for all of them.
    ASSERT_TRUE(NavMesh::SamplePosition(c.probe, hit, 6.0f, NavMesh::AllAreas));
    EXPECT_LT(glm::distance(hit.position, c.nearest), 0.05f);
    EXPECT_NEAR(hit.distance, glm::distance(c.probe, hit.position), 1e-4f);
  }
}

TEST_F(NavMeshBuildTest, TheMeshLiesOnTheFloorAtAnyHeight) {
  for (float top : {0.0f, 1.5f, -2.25f, 0.37f}) {
    SCOPED_TRACE(top);
    NavBuildInput input;
    // The box is 1 high and centred half a metre below `top`, so its upper face lies exactly
    // there: for -2.25 the centre is at -2.75.
    input.AddBox(glm::mat4(1.0f), glm::vec3(0.0f, top - 0.5f, 0.0f), glm::vec3(12.0f, 1.0f, 12.0f), NavSurface::Walkable);
    input.FitBoundsToGeometry();
    ASSERT_TRUE(world().Build(input)) << world().lastError();
    NavMeshHit hit;
    // The probe is 0.8 above the floor with a reach of 1, so a mesh lying more than 0.2 too low
    // would be missed altogether.
    ASSERT_TRUE(world().SamplePosition(glm::vec3(1.0f, top + 0.8f, -2.0f), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, top, 0.01f);
  }
}

TEST_F(NavMeshBuildTest, LoadingAScenePutsItsMeshInPlace) {
  // The builder stands in for a scene file: it fills the level with a single floor whose upper
  // face is at height 0.
  engine.scenes().SetBuildScenes({"Level"});
  engine.scenes().SetSceneBuilder([](Scene& level) {
    GameObject& floor = GameObject::Create("Floor", &level);
    floor.transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<NavMeshSource>().size = glm::vec3(10.0f, 1.0f, 10.0f);
  });
  // The module must not exist yet, so that the mesh found later can only come from loading the
  // scene.
  ASSERT_EQ(engine.FindModule<NavMeshWorld>(), nullptr);
  engine.scenes().LoadSceneAsync("Level");
  // A single tick has to be enough to finish the load and build the mesh.
  engine.Tick(kFrame);
  NavMeshWorld* loaded = engine.FindModule<NavMeshWorld>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->hasMesh());
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition(glm::vec3(2.0f, 0.5f, 2.0f), hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavMeshBuildTest, RefusesWhatCannotMakeAMesh) {
  coretest::LogCapture log;
  NavBuildInput empty;
  EXPECT_FALSE(world().Build(empty));
  EXPECT_EQ(world().lastError(), "no triangles");

  NavBuildInput broken;
  broken.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, NavSurface::Walkable);
  // The triangle has three vertices, so only the indices 0 to 2 are valid. The build has to refuse
  // 7 with an error.
  broken.indices[1] = 7;
  broken.FitBoundsToGeometry();
  EXPECT_FALSE(world().Build(broken));
  EXPECT_EQ(world().lastError(), "a triangle index is out of range");
  EXPECT_FALSE(world().hasMesh());
  EXPECT_TRUE(log.AnyErrorContains("navigation mesh could not be built"));

  Wall({0.0f, 0.0f}, {1.0f, 1.0f});  // an obstacle alone bounds no ground
  // Goes through the scene this time, where the only source is an obstacle, and must fail as well.
  EXPECT_FALSE(world().BuildFromScene(scene));
  EXPECT_FALSE(world().hasMesh());
  NavMeshPath path;
  // With no mesh the query returns false and marks the path invalid.
  EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

}  // namespace
}  // namespace engine::navtest
