/*
 * Holds the framework's joystick in a direction, ticks the engine and checks how far a body driven
 * by MoveAlongInput has moved and where it faces. One runner serves all cases and is put back to
 * the same pose before each.
 */
#include <gtest/gtest.h>

#include "CharacterTestKit.h"
#include "game/characters/MoveAlongInput.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace stonewall::charactertest {
namespace {

// A weightless body walked by MoveAlongInput at 5 units per second, one physics
// step per frame, with the framework's joystick held by the test.
class MoveAlongInputTest : public ::testing::Test {
 protected:
  // Used as both the physics step and the tick length. At speed 5 a full push moves the body 5 *
  // 0.02 = 0.1 units per step.
  static constexpr float kStep = 0.02f;

  MoveAlongInputTest() : scene(engine.scenes().CreateScene("Arena")) {
    engine::PhysicsWorld::Current();
    body = ReadTemplate(nlohmann::json::parse(R"({
      "name": "Runner",
      "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false, "freezeRotation": true}},
        {"type": "CapsuleCollider"},
        {"type": "MoveAlongInput", "fields": {"Speed": 5, "_rb": "."}}
      ]
    })"));
    engine::GameObject& runner = engine::Instantiate(*body, glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    move = runner.GetComponent<MoveAlongInput>();
    rb = runner.GetComponent<engine::Rigidbody>();
    rb->SetRotation(engine::EulerToQuat({0.0f, 90.0f, 0.0f}));
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kStep);
  }

  // Members are built in this order and destroyed in reverse, so the engine has to stay first: the
  // scene, the joystick rig and the template all need it.
  engine::Engine engine{engine::Engine::Settings{kStep, 16}};
  engine::Scene& scene;
  JoystickRig joystick;
  std::unique_ptr<engine::GameObject> body;
  MoveAlongInput* move = nullptr;
  engine::Rigidbody* rb = nullptr;
};

TEST_F(MoveAlongInputTest, RunsAlongTheStickOnTheWorldAxesFacingWhereItRuns) {
  struct Case {
    const char* name;
    glm::vec2 stick;
    bool allowed;
    glm::vec3 step;     // world movement per physics step
    glm::vec3 facing;   // forward afterwards
  };
  // A yaw of 90 degrees turns +Z into +X. The cases that must not turn expect this facing.
  const glm::vec3 before = engine::EulerToQuat({0.0f, 90.0f, 0.0f}) * glm::vec3(0, 0, 1);
  // The stick (3, 4) has length 5 and is cut to (0.6, 0.8), giving 0.06 and 0.08 per step. A push
  // of 0.5 is not stretched to full length and gives 0.05.
  const Case cases[] = {
      {"pushed straight up: along +Z", {0, 1}, true, {0, 0, 0.1f}, {0, 0, 1}},
      {"pushed right: along +X", {1, 0}, true, {0.1f, 0, 0}, {1, 0, 0}},
      {"pushed beyond the edge: no faster than full speed", {3, 4}, true, {0.06f, 0, 0.08f}, {0.6f, 0, 0.8f}},
      {"half way down: half speed", {0, -0.5f}, true, {0, 0, -0.05f}, {0, 0, -1}},
      {"at rest: stays, keeps its facing", {0, 0}, true, {0, 0, 0}, before},
      {"not allowed: nothing", {1, 0}, false, {0, 0, 0}, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rb->SetPosition({0, 1, 0});
    rb->SetRotation(engine::EulerToQuat({0.0f, 90.0f, 0.0f}));
    // Velocity is cleared as well, or the run of the previous case could carry into one that
    // expects no movement.
    rb->SetVelocity(glm::vec3(0.0f));
    move->SetMovingAllowed(c.allowed);
    joystick.joystick->Hold(c.stick);
    Steps(10);
    // Checked over all ten steps: a full push should have covered one unit.
    EXPECT_LT(glm::distance(rb->position(), glm::vec3(0, 1, 0) + c.step * 10.0f), 1e-3f);
    EXPECT_LT(glm::distance(move->transform().forward(), c.facing), 1e-3f);
  }
}

}  // namespace
}  // namespace stonewall::charactertest
