#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshWorld.h"

namespace engine::navtest {

// An engine of its own, one scene with a square floor (top at y = 0, centred on the
// origin), and helpers for walls, carved obstacles and agents. Frames are of fixed length.
class NavFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;

  NavFixture() : engine(Engine::Settings{kFrame, 16}), scene(engine.scenes().CreateScene("Arena")) {}

  GameObject& Floor(float side, float top = 0.0f) {
    return Source("Floor", NavSurface::Walkable, glm::vec3(0.0f, top - 0.5f, 0.0f), glm::vec3(side, 1.0f, side));
  }
  // A static wall standing on the floor: x/z centre and x/z size, 2 m tall.
  GameObject& Wall(glm::vec2 center, glm::vec2 size) {
    return Source("Wall", NavSurface::Obstacle, glm::vec3(center.x, 1.0f, center.y), glm::vec3(size.x, 2.0f, size.y));
  }
  GameObject& Source(const std::string& name, NavSurface kind, const glm::vec3& position, const glm::vec3& size) {
    GameObject& object = GameObject::Create(name, &scene);
    object.transform().SetPosition(position);
    NavMeshSource& source = object.AddComponent<NavMeshSource>();
    source.kind = kind;
    source.size = size;
    return object;
  }
  // A carved box standing on the floor (like a building), turned by yaw degrees.
  NavMeshObstacle& Obstacle(glm::vec2 center, glm::vec2 size, float yawDegrees = 0.0f) {
    GameObject& object = GameObject::Create("Obstacle", &scene);
    object.transform().SetPosition(glm::vec3(center.x, 1.0f, center.y));
    object.transform().SetLocalEulerAngles(glm::vec3(0.0f, yawDegrees, 0.0f));
    NavMeshObstacle& obstacle = object.AddComponent<NavMeshObstacle>();
    obstacle.size = glm::vec3(size.x, 2.0f, size.y);
    return obstacle;
  }
  // Four walls of carved boxes closing a square of the given inner side around a point.
  void Enclosure(glm::vec2 center, float inner, float thickness = 0.5f) {
    const float offset = inner * 0.5f + thickness * 0.5f;
    const float outer = inner + thickness * 2.0f;
    Obstacle(center + glm::vec2(0.0f, offset), glm::vec2(outer, thickness));
    Obstacle(center - glm::vec2(0.0f, offset), glm::vec2(outer, thickness));
    Obstacle(center + glm::vec2(offset, 0.0f), glm::vec2(thickness, outer));
    Obstacle(center - glm::vec2(offset, 0.0f), glm::vec2(thickness, outer));
  }
  NavMeshAgent& Agent(const glm::vec3& position) {
    GameObject& object = GameObject::Create("Agent", &scene);
    object.transform().SetPosition(position);
    return object.AddComponent<NavMeshAgent>();
  }

  NavMeshWorld& world() { return NavMeshWorld::Current(); }
  void Build() { ASSERT_TRUE(world().BuildFromScene(scene)) << world().lastError(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kFrame);
  }

  Engine engine;
  Scene& scene;
};

inline float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace engine::navtest
