/*
 * Checks that render components take their fields from JSON content and that bad content is
 * reported. The first tests read components directly through ReadComponentFields, once with good
 * values and twice with faulty ones that must throw. The last goes through a live scene instead: a
 * wrong mesh number is logged when its object becomes active, and collecting then draws nothing
 * for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/ReadComponentFields.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

using nlohmann::json;

using testing::ReadComponentFields;

TEST(RenderComponentFieldsTest, ContentSetsEveryField) {
  // The mesh is stored as a number, and 2 must stay the capsule: reordering MeshKind would change
  // the shapes in existing content. The material is a nested object with fields of its own.
  auto renderer = ReadComponentFields<MeshRenderer>("MeshRenderer", json::parse(R"({
      "mesh": 2, "size": [0.8, 2, 0.8], "center": [0, 1, 0], "castsBlobShadow": true, "blobShadowRadius": 0.7,
      "material": {"color": [1, 0, 0, 0.5], "lit": false, "transparent": true}})"));
  EXPECT_EQ(renderer->mesh, MeshKind::Capsule);
  EXPECT_EQ(renderer->size, glm::vec3(0.8f, 2, 0.8f));
  EXPECT_EQ(renderer->center, glm::vec3(0, 1, 0));
  EXPECT_EQ(renderer->material.color, glm::vec4(1, 0, 0, 0.5f));
  EXPECT_FALSE(renderer->material.lit);
  EXPECT_TRUE(renderer->material.transparent);
  EXPECT_TRUE(renderer->castsBlobShadow);
  EXPECT_FLOAT_EQ(renderer->blobShadowRadius, 0.7f);

  auto camera = ReadComponentFields<Camera>("Camera", json::parse(
      R"({"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200, "backgroundColor": [0, 0, 0, 1]})"));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);

  auto light = ReadComponentFields<DirectionalLight>("DirectionalLight", json::parse(
      R"({"color": [1, 1, 1, 1], "intensity": 0.8, "ambientColor": [0.2, 0.2, 0.3, 1]})"));
  EXPECT_FLOAT_EQ(light->intensity, 0.8f);

  auto ps = ReadComponentFields<ParticleSystem>("ParticleSystem", json::parse(R"({
      "duration": 0.5, "loop": true, "playOnAwake": true, "burstCount": 30, "rateOverTime": 5, "maxParticles": 60,
      "startLifetime": [0.4, 0.9], "startSpeed": [2, 5], "startSize": [0.1, 0.2], "endSizeScale": 0.5,
      "startColor": [0.6, 0, 0, 1], "endColor": [0.3, 0, 0, 0], "direction": [0, 0, 1], "spreadAngle": 60,
      "emitterRadius": 0.2, "gravityModifier": 1.5, "drag": 0.3})"));
  EXPECT_EQ(ps->burstCount, 30);
  // A range is written as a pair of least and greatest value and read into a vec2.
  EXPECT_EQ(ps->startSpeed, glm::vec2(2, 5));
  EXPECT_EQ(ps->direction, glm::vec3(0, 0, 1));
  EXPECT_FLOAT_EQ(ps->drag, 0.3f);
  EXPECT_TRUE(ps->loop);
}

TEST(RenderComponentFieldsTest, MisnamedFieldIsAContentError) {
  // The mistake is inside the nested material, so names must be checked there too and not only at
  // the top level.
  EXPECT_THROW(ReadComponentFields<MeshRenderer>("MeshRenderer", json::parse(R"({"material": {"colour": [1, 0, 0, 1]}})")),
               ContentError);
  // Here the name is right but the value is a single number where a pair is expected. That is an
  // error as well, not a range of one value.
  EXPECT_THROW(ReadComponentFields<ParticleSystem>("ParticleSystem", json::parse(R"({"startSpeed": 3})")), ContentError);
}

class MeshNumberTest : public coretest::CoreFixture {};

TEST_F(MeshNumberTest, ARendererNamingNoShapeIsReportedAndDrawsNothing) {
  // The capture must exist before the object is activated, since the error is logged at that
  // moment.
  coretest::LogCapture log;
  GameObject& object = Object("Odd");
  // Inactive at first, so the mesh number can be set before the renderer is enabled and checked.
  object.SetActive(false);
  MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
  // The cast lets a number outside the enumerators through, just as a number from content could
  // arrive.
  renderer.mesh = static_cast<MeshKind>(9);
  object.SetActive(true);
  EXPECT_TRUE(log.AnyErrorContains("'Odd': mesh 9 names no shape"));
  // Without a camera the list would be empty anyway, and the check below would prove nothing about
  // the mesh.
  Object("Camera").AddComponent<Camera>();
  DrawList list;
  CollectDrawList(engine.scenes(), Camera::main(), RenderSettings{}, list);
  EXPECT_TRUE(list.opaque.empty());
}

}  // namespace
}  // namespace engine
