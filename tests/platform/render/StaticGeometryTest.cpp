/*
 * Checks how StaticGeometry merges plain opaque shapes below its object into one world-space mesh,
 * and how CollectDrawList uses that mesh. Tests add shapes to the fixture's group with Shape, then
 * look at Batch directly or call Collect. Shapes that need separate treatment stay out of the mesh
 * and reach the draw list on their own. Shapes and the group's position are set before the batch
 * is first asked for, since it is built once and kept.
 */
#include "platform/render/StaticGeometry.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/CoreFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SilhouetteRenderer.h"

namespace engine {
namespace {

// A marked group in front of a camera at the origin looking along +Z.
class StaticGeometryTest : public coretest::CoreFixture {
 protected:
  // Members are initialised in the order they are declared, so group has to stay above still,
  // whose initialiser uses it.
  StaticGeometryTest() : group(Object("Group")), still(group.AddComponent<StaticGeometry>()) {
    Object("Camera").AddComponent<Camera>();
    group.transform().SetPosition({0, 0, 10});
  }

  MeshRenderer& Shape(const std::string& name, const glm::vec3& local, const glm::vec3& size, GameObject* parent = nullptr) {
    GameObject& object = Child(name, parent ? *parent : group);
    object.transform().SetLocalPosition(local);
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.size = size;
    return renderer;
  }
  const DrawList& Collect() {
    // Each call refills the same list, so a reference returned earlier shows the newest result.
    CollectDrawList(engine.scenes(), Camera::main(), settings, list);
    return list;
  }

  GameObject& group;
  StaticGeometry& still;
  RenderSettings settings;
  DrawList list;
};

TEST_F(StaticGeometryTest, MergesTheOpaqueShapesInTheWorldSmallestFirstWoundOutwards) {
  Shape("Floor", {0, -0.5f, 0}, {20, 1, 20}).material.color = {0, 1, 0, 1};
  MeshRenderer& crate = Shape("Crate", {2, 0.5f, 0}, glm::vec3(1));
  crate.material.color = {1, 0, 0, 1};
  crate.material.lit = false;
  crate.transform().SetLocalScale({-1, 1, 1});  // mirrored: its winding must be turned back
  MeshRenderer& ball = Shape("Ball", {-3, 1, 0}, glm::vec3(2));
  ball.mesh = MeshKind::Sphere;

  const StaticBatch& batch = *still.Batch();
  EXPECT_EQ(batch.shapes, 3);
  EXPECT_FALSE(batch.holdsOthers);
  ASSERT_FALSE(batch.vertices.empty());
  // Crate first (the smallest), the floor last.
  EXPECT_EQ(batch.vertices.front().color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(batch.vertices.front().lit, 0.0f);
  EXPECT_EQ(batch.vertices.back().color, glm::vec4(0, 1, 0, 1));
  // The bounds span x -10 to 10, y -1 (under the floor) to 2 (top of the ball) and z 0 to 20, so
  // their size is 20, 3, 20; the radius is half the diagonal, about 14.22.
  EXPECT_NEAR(batch.radius, 0.5f * glm::length(glm::vec3(20, 3, 20)), 1e-3f);
  EXPECT_NEAR(glm::distance(batch.centre, glm::vec3(0, 0.5f, 10)), 0.0f, 1e-3f);

  // Each shape's triangles (told apart by colour) face away from its centre.
  struct Case {
    const char* name;
    glm::vec4 colour;
    glm::vec3 centre;  // in the world
  };
  const Case shapes[] = {{"Crate", {1, 0, 0, 1}, {2, 0.5f, 10}},
                         {"Ball", {1, 1, 1, 1}, {-3, 1, 10}},
                         {"Floor", {0, 1, 0, 1}, {0, -0.5f, 10}}};
  for (const Case& c : shapes) {
    int triangles = 0;
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      const StaticVertex& first = batch.vertices[batch.indices[i]];
      if (first.color != c.colour) continue;
      const glm::vec3 a = first.position, b = batch.vertices[batch.indices[i + 1]].position,
                      d = batch.vertices[batch.indices[i + 2]].position;
      ++triangles;
      // The cross product is the triangle's normal by its winding, and the other vector runs from
      // the shape's centre to the triangle's middle. The three shapes are convex, so a positive
      // product means facing outwards; a triangle without area gives 0 and fails too.
      EXPECT_GT(glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - c.centre), 0.0f) << c.name << " triangle " << i / 3;
    }
    // Without this, a shape missing from the mesh would pass the loop unchecked.
    EXPECT_GT(triangles, 0) << c.name;
  }
}

TEST_F(StaticGeometryTest, TheCollectorDrawsTheMergedMeshAndOnlyWhatItLeftOut) {
  Shape("Wall", {0, 0, 0}, {4, 2, 1});
  MeshRenderer& glass = Shape("Glass", {0, 0, -2}, glm::vec3(1));
  glass.material.transparent = true;
  glass.material.color.a = 0.5f;
  Shape("Pole", {3, 0, 0}, glm::vec3(1)).castsBlobShadow = true;
  GameObject& marked = Child("Marked", group);
  marked.AddComponent<SilhouetteRenderer>();
  Shape("Statue", {-3, 0, 0}, glm::vec3(1), &marked);
  Shape("Switched off", {0, 3, 0}, glm::vec3(1)).SetEnabled(false);
  Child("Smoke", group).AddComponent<ParticleSystem>();

  const DrawList& drawn = Collect();
  ASSERT_EQ(drawn.statics.size(), 1u);
  EXPECT_EQ(drawn.statics[0]->shapes, 1) << "the wall only";
  EXPECT_TRUE(drawn.statics[0]->holdsOthers);
  // The statue is opaque too but sits under a SilhouetteRenderer, so it is counted in silhouetted
  // and not here.
  EXPECT_EQ(drawn.opaque.size(), 1u) << "the pole with its shadow";
  EXPECT_EQ(drawn.shadows.size(), 1u);
  EXPECT_EQ(drawn.transparent.size(), 1u);
  EXPECT_EQ(drawn.silhouetted.size(), 1u);
  EXPECT_EQ(drawn.particleSystems.size(), 1u);

  // Built once: later frames draw the same mesh.
  const StaticBatch* first = drawn.statics[0].get();
  EXPECT_EQ(Collect().statics[0].get(), first);

  // Switching the mark off draws the shapes one by one again; switching the group off hides them all.
  still.SetEnabled(false);
  EXPECT_TRUE(Collect().statics.empty());
  EXPECT_EQ(list.opaque.size(), 2u) << "wall and pole";
  still.SetEnabled(true);
  // The component is on again by now, so the empty lists below come from the inactive group alone.
  group.SetActive(false);
  EXPECT_TRUE(Collect().statics.empty());
  EXPECT_TRUE(list.opaque.empty());
}

TEST_F(StaticGeometryTest, AGroupOutOfTheCamerasViewIsLeftOut) {
  Shape("Wall", {0, 0, 0}, {4, 2, 1});
  group.transform().SetPosition({0, 0, -30});  // behind the camera
  EXPECT_TRUE(Collect().statics.empty());
  // The batch does hold the wall, so the empty list above comes from the view and not from an
  // empty mesh.
  EXPECT_EQ(still.Batch()->shapes, 1);
}

}  // namespace
}  // namespace engine
