/*
 * Checks the layer matrix, gravity and trigger setting as plain data, without an engine or a
 * physics world. PhysicsSettings is first changed directly, then built from JSON, then fed broken
 * JSON whose errors must carry file, JSON pointer and fault. Layer names in the JSON are resolved
 * through the global Layers table, so SetUp must name the layers before a test parses anything.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/Layers.h"
#include "platform/physics/internal/PhysicsSettingsJson.h"

namespace engine {
namespace {

class PhysicsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Layers::ResetToDefaults();
    Layers::SetName(8, "Ground");
    Layers::SetName(10, "Building");
  }
  void TearDown() override { Layers::ResetToDefaults(); }
};

TEST_F(PhysicsSettingsTest, EveryPairCollidesUntilIgnored) {
  PhysicsSettings settings;
  EXPECT_TRUE(settings.LayersCollide(0, 31));
  EXPECT_TRUE(settings.queriesHitTriggers);
  EXPECT_EQ(settings.gravity, glm::vec3(0, -9.81f, 0));
  // The matrix is symmetric: a pair ignored as (3, 7) also reads as ignored from (7, 3), and
  // either order lifts it again.
  settings.IgnoreLayerCollision(3, 7);
  EXPECT_FALSE(settings.LayersCollide(7, 3));
  EXPECT_TRUE(settings.GetIgnoreLayerCollision(3, 7));
  EXPECT_TRUE(settings.LayersCollide(3, 3));
  settings.IgnoreLayerCollision(7, 3, false);
  EXPECT_TRUE(settings.LayersCollide(3, 7));
  // Layers run from 0 to 31; an index just outside on either side answers false instead of
  // failing.
  EXPECT_FALSE(settings.LayersCollide(-1, 0));
  EXPECT_FALSE(settings.LayersCollide(0, 32));
}

TEST_F(PhysicsSettingsTest, ReadsTheContentFile) {
  const PhysicsSettings settings = PhysicsSettingsFromJson(nlohmann::json::parse(R"({
    "gravity": [0, -20, 1],
    "queriesHitTriggers": false,
    "ignore": [["Building", "Building"], ["Ground", "Default"]]
  })"));
  EXPECT_EQ(settings.gravity, glm::vec3(0, -20, 1));
  EXPECT_FALSE(settings.queriesHitTriggers);
  EXPECT_FALSE(settings.LayersCollide(10, 10));
  EXPECT_FALSE(settings.LayersCollide(0, 8));
  EXPECT_TRUE(settings.LayersCollide(8, 10));
  // Missing keys mean defaults: the pair (10, 10) ignored by the file above collides here.
  EXPECT_TRUE(PhysicsSettingsFromJson(nlohmann::json::object()).LayersCollide(10, 10));
}

TEST_F(PhysicsSettingsTest, BrokenFilesNameThePlaceAndTheFault) {
  struct Case {
    const char* json;
    const char* pointer;
    const char* fault;
  };
  // Pointers go as deep as the fault: a wrong element is named by its index, a wrong count by its
  // array.
  const Case cases[] = {
      {R"([])", "", "expected an object"},
      {R"({"gravitation": [0, 0, 0]})", "/gravitation", "unknown key 'gravitation'"},
      {R"({"gravity": [0, -9.81]})", "/gravity", "expected an array of 3 numbers"},
      {R"({"gravity": [0, "down", 0]})", "/gravity/1", "expected a number"},
      {R"({"queriesHitTriggers": 1})", "/queriesHitTriggers", "expected a boolean"},
      {R"({"ignore": [["Building"]]})", "/ignore/0", "expected a pair of layer names"},
      {R"({"ignore": [["Building", "Roof"]]})", "/ignore/0/1", "unknown layer 'Roof': Settings/Layers.json names no layer 'Roof'"},
      {R"({"ignore": [[3, "Ground"]]})", "/ignore/0/0", "expected a layer name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      PhysicsSettingsFromJson(nlohmann::json::parse(c.json), "Settings/Physics.json");
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "Settings/Physics.json");
      EXPECT_EQ(e.pointer(), c.pointer);
      EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.fault();
    }
  }
}

}  // namespace
}  // namespace engine
