/*
 * Checks the generated primitive meshes for shape, normals and winding. One parameterised test
 * runs over a table of shapes, each naming the function that builds it, its expected bounds and
 * its volume. It goes from the vertices to the single triangles and then to the surface as a
 * whole, where the enclosed volume shows gaps or reversed faces. A separate test makes sure that
 * each mesh kind number yields a mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

#include "platform/render/Primitives.h"

namespace engine {
namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// It also picks out the one capsule that may have empty triangles.
struct ShapeCase {
  std::string name;
  std::function<MeshData()> make;
  glm::vec3 min, max;
  float volume;  // enclosed volume; 0 for an open surface
};

// Volume enclosed by outward-wound triangles (negative when they face inwards).
float SignedVolume(const MeshData& mesh) {
  // Each triangle forms a tetrahedron with the origin, of signed volume a . (b x c) / 6. Over a
  // closed surface the parts outside the shape cancel. The sum is kept in double so that many
  // small terms do not lose precision.
  double volume = 0.0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(volume);
}

class PrimitivesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitivesTest, FitsItsBoundsWithOutwardUnitNormalsAndOutwardWoundFaces) {
  const ShapeCase& shape = GetParam();
  const MeshData mesh = shape.make();
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);

  // Starting from reversed extremes makes the first vertex replace both.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
    ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // Every shape is convex about the origin: normals point away from it.
    ASSERT_GE(glm::dot(v.normal, v.position), -1e-5f) << "inward normal at " << v.position.x << "," << v.position.y;
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(low[axis], shape.min[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR(high[axis], shape.max[axis], 1e-5f) << "axis " << axis;
  }

  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    ASSERT_LT(mesh.indices[i], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    const float area = 0.5f * glm::length(face);
    // A capsule of height 1 has a middle band of no height, whose triangles have no area. In other
    // shapes such a triangle is an error.
    if (shape.name != "capsule_short") {
      ASSERT_GT(area, 1e-7f) << "degenerate triangle " << i / 3;
    }
    // Without area the cross product is nearly zero and tells nothing about winding.
    if (area <= 1e-7f) continue;
    // The face's winding agrees with its vertices' normals.
    ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces inwards";
  }

  // The open plane has volume 0 and is skipped. Flat facets enclose a little less than the true
  // curve, hence the tolerance of 4 percent.
  if (shape.volume > 0.0f) {
    EXPECT_NEAR(SignedVolume(mesh), shape.volume, 0.04f * shape.volume) << "surface not closed or wound inwards";
  }
}

const float kPi = glm::pi<float>();

// All curved shapes have diameter 1. A capsule is a sphere, pi / 6, plus a cylinder of its height
// less 1: at height 2 that adds pi / 4, about 1.31 together. The cone holds a third of its
// cylinder.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitivesTest,
    ::testing::Values(
        ShapeCase{"box", [] { return MakeBox(); }, glm::vec3(-0.5f), glm::vec3(0.5f), 1.0f},
        ShapeCase{"sphere", [] { return MakeSphere(); }, glm::vec3(-0.5f), glm::vec3(0.5f), kPi / 6.0f},
        ShapeCase{"capsule", [] { return MakeCapsule(2.0f); }, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f},
                  kPi * 0.25f + kPi / 6.0f},
        ShapeCase{"capsule_tall", [] { return MakeCapsule(3.0f); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f},
                  kPi * 0.25f * 2.0f + kPi / 6.0f},
        // At height 1 the two halves meet: a sphere with an empty band between them.
        ShapeCase{"capsule_short", [] { return MakeCapsule(1.0f); }, glm::vec3(-0.5f), glm::vec3(0.5f), kPi / 6.0f},
        ShapeCase{"cylinder", [] { return MakeCylinder(); }, glm::vec3(-0.5f), glm::vec3(0.5f), kPi * 0.25f},
        ShapeCase{"cone", [] { return MakeCone(); }, glm::vec3(-0.5f), glm::vec3(0.5f), kPi * 0.25f / 3.0f},
        ShapeCase{"plane", [] { return MakePlane(); }, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST(PrimitivesMeshKind, EveryKindHasItsUnitMesh) {
  // Mesh kinds are numbered from 0 without gaps, so a kind added within the count is tested here
  // without further work.
  for (int kind = 0; kind < kMeshKindCount; ++kind) {
    const MeshData mesh = MakeMesh(static_cast<MeshKind>(kind));
    EXPECT_FALSE(mesh.indices.empty()) << "kind " << kind;
  }
  // The capsule of the table is the one of height 2.
  EXPECT_EQ(MakeMesh(MeshKind::Capsule).vertices.size(), MakeCapsule(2.0f).vertices.size());
}

}  // namespace
}  // namespace engine
