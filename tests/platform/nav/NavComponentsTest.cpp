/*
 * Checks that the navigation components can be created by name and filled from JSON, the two
 * things content relies on. Fields go through each component's Visit method, so the names and
 * numbers used here are the ones content has to write. The tests make what they need themselves
 * and run no frames.
 */
#include <nlohmann/json.hpp>

#include "NavFixture.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/internal/JsonFieldReader.h"

namespace engine::navtest {
namespace {

// Fills a component as content would: ReadFields supplies a visitor over the JSON object, and
// Visit takes the component's fields from it.
template <typename T>
void Read(T& component, const nlohmann::json& fields) {
  FieldReadContext context;
  context.file = "test";
  ReadFields(context, fields, "/fields", [&](FieldVisitor& v) { component.Visit(v); });
}

TEST(NavComponentsTest, ContentCanNameEveryNavigationComponent) {
  for (const char* name : {"NavMeshAgent", "NavMeshObstacle", "NavMeshSource"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(ComponentRegistry::Instance().CreateComponent(name), nullptr);
  }
}

TEST(NavComponentsTest, ContentSetsTheirFieldsByName) {
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Fields");
  GameObject& object = GameObject::Create("Holder", &scene);
  // Switched off before any component is added, so the fields are read on an inactive object.
  object.SetActive(false);

  NavMeshAgent& agent = object.AddComponent<NavMeshAgent>();
  // Whole numbers such as 200 must also reach float fields, and the enum is given by its number, 0
  // for None.
  Read(agent, {{"speed", 5.5}, {"angularSpeed", 200}, {"acceleration", 12}, {"stoppingDistance", 0.5},
               {"radius", 0.4}, {"height", 1.8}, {"baseOffset", 0.1}, {"obstacleAvoidanceType", 0},
               {"updatePosition", false}, {"updateRotation", false}});
  EXPECT_FLOAT_EQ(agent.speed, 5.5f);
  EXPECT_FLOAT_EQ(agent.angularSpeed, 200.0f);
  EXPECT_FLOAT_EQ(agent.acceleration, 12.0f);
  EXPECT_FLOAT_EQ(agent.stoppingDistance, 0.5f);
  EXPECT_FLOAT_EQ(agent.radius, 0.4f);
  EXPECT_FLOAT_EQ(agent.height, 1.8f);
  EXPECT_FLOAT_EQ(agent.baseOffset, 0.1f);
  EXPECT_EQ(agent.obstacleAvoidanceType, ObstacleAvoidanceType::None);
  EXPECT_FALSE(agent.updatePosition);
  EXPECT_FALSE(agent.updateRotation);

  NavMeshObstacle& obstacle = object.AddComponent<NavMeshObstacle>();
  Read(obstacle, {{"center", {0, 1, 0}}, {"size", {2, 3, 4}}});
  EXPECT_EQ(obstacle.center, glm::vec3(0, 1, 0));
  EXPECT_EQ(obstacle.size, glm::vec3(2, 3, 4));

  NavMeshSource& source = object.AddComponent<NavMeshSource>();
  // Here kind 1 selects Obstacle, so renumbering NavSurface would change what existing content
  // means.
  Read(source, {{"kind", 1}, {"center", {1, 2, 3}}, {"size", {10, 1, 10}}});
  EXPECT_EQ(source.kind, NavSurface::Obstacle);
  EXPECT_EQ(source.center, glm::vec3(1, 2, 3));
  EXPECT_EQ(source.size, glm::vec3(10, 1, 10));
}

}  // namespace
}  // namespace engine::navtest
