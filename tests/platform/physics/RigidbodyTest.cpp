/*
 * Drives Rigidbodies through falls, moves, pushes and collisions, then compares positions,
 * velocities and logged contact hooks with simple mechanics. Each test sets its bodies up,
 * advances time through Steps at 0.02 s a step, and reads results from the transform, the body or
 * the contact log. Motion asked for between steps takes effect in the next step. Tests that reuse
 * a spot for several cases deactivate the old object first, so that the cases do not collide with
 * each other.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace engine::physicstest {
namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallingBodyLandsOnGroundAndCollidesOnce) {
  // Centred half a unit down, so its top face is at y = 0 and a resting ball of radius 0.5 has its
  // centre at 0.5.
  BoxCollider& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, Layers::NameToLayer("Ground"));
  SphereCollider& ball = Sphere("Ball", {0, 3, 0}, 0.5f);
  Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
  Log(ball.gameObject());
  Log(ground.gameObject());

  // After 0.2 s the ball has dropped only about 0.2 of the 2.5 units to the ground, at a speed
  // near 2.
  Steps(10);
  EXPECT_LT(ball.transform().position().y, 3.0f);  // falling
  EXPECT_LT(body.velocity().y, -1.0f);
  EXPECT_TRUE(log.empty());

  // The fall takes about 0.7 s; the rest of the three seconds lets the ball settle. The exact
  // comparison below then also fails on a second enter caused by a bounce.
  Steps(140);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(body.velocity()), 0.0f, 0.05f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Ground CollisionEnter Ball", "Ball CollisionEnter Ground"}));

  const Collision& hit = ball.gameObject().GetComponent<ContactLog>()->lastEnter;
  EXPECT_EQ(hit.collider, &ground);
  EXPECT_EQ(hit.thisCollider, &ball);
  // The ground has no Rigidbody, so the ball's side of the collision names none; the ground's side
  // names the ball's body.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GT(hit.contactCount, 0);
  EXPECT_GT(hit.contacts[0].normal.y, 0.9f);         // from the ground towards the ball
  EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.1f);  // a fast landing overlaps a little
  // A drop of 2.5 units ends at sqrt(2 * 9.81 * 2.5), about 7. The value must be the speed before
  // the impact, as the ball is at rest by now.
  EXPECT_GT(hit.relativeVelocity.y, 5.0f);           // the impact: the ground "rises" at the falling ball
  const Collision& felt = ground.gameObject().GetComponent<ContactLog>()->lastEnter;
  EXPECT_EQ(felt.rigidbody, &body);
  // Each side gets the normal pointing towards itself, so the ground sees it reversed.
  EXPECT_LT(felt.contacts[0].normal.y, -0.9f);

  // Lifted away by hand, the contact ends once.
  body.SetPosition({0, 10, 0});
  Steps(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Ground CollisionExit Ball", "Ball CollisionExit Ground"}));
}

TEST_F(RigidbodyTest, BodyOfSeveralCollidersRestsWithOneContactPerCollider) {
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& dumbbell = Object("Dumbbell", {0, 2, 0});
  SphereCollider& left = dumbbell.AddComponent<SphereCollider>();
  left.SetCenter({-1, 0, 0});
  dumbbell.AddComponent<SphereCollider>().SetCenter({1, 0, 0});
  dumbbell.AddComponent<Rigidbody>();
  Log(dumbbell);
  Steps(300);
  EXPECT_NEAR(dumbbell.transform().position().y, 0.5f, 0.01f);
  // Two equal entries, one for each ball that touches. The ground has no log of its own, so its
  // hooks do not appear.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Dumbbell CollisionEnter Ground", "Dumbbell CollisionEnter Ground"}));
  // The exit is expected before any step, while the other ball's contact must neither end nor
  // begin again in the steps that follow.
  left.SetEnabled(false);  // one end switched off: its contact ends, the other's goes on
  EXPECT_EQ(Take(), (std::vector<std::string>{"Dumbbell CollisionExit Ground"}));
  Steps(100);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(dumbbell.transform().position().y, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, MovePositionAndRotationReachTheTargetInOneStep) {
  for (const bool kinematic : {true, false}) {
    SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
    SphereCollider& sphere = Sphere(kinematic ? "Kinematic" : "Dynamic", {0, 0, 0}, 0.5f);
    Rigidbody& body = sphere.gameObject().AddComponent<Rigidbody>();
    body.SetIsKinematic(kinematic);
    body.SetUseGravity(false);
    // Lets the body exist in the world before it is moved, and shows up any drift from the start.
    Steps(1);

    const glm::vec3 target(1.5f, 0.25f, -2.0f);
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The target is about 2.5 units away, to be covered in a single step of 0.02 s, so a speed
    // limit below some 126 units a second would make the dynamic case fall short.
    body.MovePosition(target);
    body.MoveRotation(turn);
    EXPECT_EQ(sphere.transform().position(), glm::vec3(0.0f));  // nothing moves before the step
    Steps(1);
    const glm::vec3 reached = sphere.transform().position();
    EXPECT_NEAR(glm::distance(reached, target), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(body.position(), target), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(sphere.transform().rotation(), turn)), 1.0f, 1e-5f);

    // The target is used once: the next step leaves the body where it is.
    Steps(1);
    // For the dynamic body this also shows that the speed needed for the move is not kept, or it
    // would fly on by the same distance again.
    EXPECT_NEAR(glm::distance(sphere.transform().position(), target), 0.0f, 1e-4f);
    sphere.gameObject().SetActive(false);
  }
}

TEST_F(RigidbodyTest, KinematicSweepShovesDynamicBodies) {
  SphereCollider& pusher = Sphere("Pusher", {-2, 0, 0}, 0.5f);
  Rigidbody& paddle = pusher.gameObject().AddComponent<Rigidbody>();
  paddle.SetIsKinematic(true);
  SphereCollider& ball = Sphere("Ball", {0, 0, 0}, 0.5f);
  Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  Log(ball.gameObject());

  // Advances 0.1 a step, 5 units a second, from x = -2 to 2, straight through the ball's starting
  // place.
  for (int i = 1; i <= 40; ++i) {
    paddle.MovePosition({-2.0f + 0.1f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
  EXPECT_GT(ball.transform().position().x, 2.5f);  // kept ahead of the pusher
  // Fatal, because front() on an empty vector is undefined. Only the first entry is compared, so
  // later contacts between the two are left open.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Ball CollisionEnter Pusher");
}

TEST_F(RigidbodyTest, DynamicBodyMovedIntoAWallIsHeldBack) {
  Box("Wall", {3, 0, 0}, {1, 4, 4}, Layers::NameToLayer("Building"));
  GameObject& runner = Object("Runner", {0, 0, 0}, Layers::NameToLayer("Character"));
  runner.AddComponent<CapsuleCollider>();
  Rigidbody& body = runner.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetFreezeRotation(true);
  float furthest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    // The target starts from where the body really is, so while the wall holds it each step asks
    // for 0.1 more and the requests do not pile up. Unhindered, 60 steps would carry it to x = 6.
    body.MovePosition(body.position() + glm::vec3(0.1f, 0, 0));  // 5 units a second
    Steps(1);
    // Keeps the largest value and not the last, so a brief push into the wall counts even if the
    // body is moved out again.
    furthest = std::max(furthest, runner.transform().position().x);
  }
  EXPECT_GT(furthest, 1.9f);  // reached the wall (its face at 2.5, the capsule's radius 0.5)
  EXPECT_LT(furthest, 2.05f);
  EXPECT_NEAR(glm::angle(runner.transform().rotation()), 0.0f, 1e-3f);
}

// One second of motion with the same starting velocities; only the switches and the expected
// result differ.
struct MotionCase {
  const char* name;
  bool freezeRotation;
  bool useGravity;
  glm::vec3 expectedPosition;
  bool turns;
};

TEST_F(RigidbodyTest, VelocityGravityAndFrozenRotation) {
  // "free" turns at 2 radians a second, so about 2 radians, above the 1.5 asked for. "falling"
  // expects half of 9.81; its wide tolerance leaves room for stepping, as updating the velocity
  // before the position in 50 steps sums to about -5.0 and not -4.9.
  const MotionCase cases[] = {
      {"free", false, false, {1, 0, 0}, true},
      {"frozen", true, false, {1, 0, 0}, false},
      {"falling", true, true, {1, -0.5f * 9.81f, 0}, false},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider& box = Box(c.name, {0, 0, 0}, {1, 1, 1});
    Rigidbody& body = box.gameObject().AddComponent<Rigidbody>();
    body.SetUseGravity(c.useGravity);
    body.SetFreezeRotation(c.freezeRotation);
    body.SetVelocity({1, 0, 0});
    body.SetAngularVelocity({0, 2, 0});
    Steps(50);  // one second
    EXPECT_NEAR(box.transform().position().x, c.expectedPosition.x, 0.01f);
    EXPECT_NEAR(box.transform().position().y, c.expectedPosition.y, 0.15f);
    const float angle = glm::angle(box.transform().rotation());
    if (c.turns) {
      EXPECT_NEAR(glm::length(body.angularVelocity()), 2.0f, 0.01f);
      EXPECT_GT(angle, 1.5f);
    } else {
      EXPECT_NEAR(angle, 0.0f, 1e-3f);
      // Freezing also clears the angular velocity that was set, not just its effect on the
      // rotation.
      EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-4f);
    }
    box.gameObject().SetActive(false);
  }
}

TEST_F(RigidbodyTest, GravityFromTheSettingsReachesBodiesAlreadyThere) {
  Rigidbody& falling = Sphere("Falling", {0, 0, 0}, 0.5f).gameObject().AddComponent<Rigidbody>();
  Rigidbody& floating = Sphere("Floating", {5, 0, 0}, 0.5f).gameObject().AddComponent<Rigidbody>();
  floating.SetUseGravity(false);
  // Settings are replaced as a whole, so start from the current ones and change a single field; a
  // fresh object would reset the layer matrix too.
  PhysicsSettings settings = world().settings();
  settings.gravity = {0, 0, -2};
  world().SetSettings(settings);
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, 0, -2));
  Steps(50);
  EXPECT_NEAR(falling.velocity().z, -2.0f, 1e-3f);
  EXPECT_NEAR(falling.velocity().y, 0.0f, 1e-3f);
  EXPECT_EQ(floating.velocity(), glm::vec3(0.0f));
  // The body has hung still for a second by now; switching gravity on must set it moving, with no
  // other push.
  floating.SetUseGravity(true);
  Steps(50);
  EXPECT_NEAR(floating.velocity().z, -2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, VelocityAndSettingsOutliveAWayOutOfTheWorld) {
  SphereCollider& sphere = Sphere("Body", {0, 0, 0}, 0.5f);
  Rigidbody& body = sphere.gameObject().AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({0, 0, 2});
  Steps(5);
  sphere.gameObject().SetActive(false);
  // Read while the object is out of the world, so the component has to keep the velocity itself
  // and hand it back on return.
  EXPECT_EQ(body.velocity(), glm::vec3(0, 0, 2));
  const float z = sphere.transform().position().z;
  Steps(5);
  EXPECT_EQ(sphere.transform().position().z, z);  // out of the world: no motion
  sphere.gameObject().SetActive(true);
  Steps(5);
  // 5 steps of 0.02 s at 2 units a second give 0.2: the motion resumes at full speed, and the time
  // spent inactive is not made up.
  EXPECT_NEAR(sphere.transform().position().z, z + 0.2f, 1e-4f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBody) {
  SphereCollider& sphere = Sphere("Body", {0, 0, 0}, 0.5f);
  Rigidbody& body = sphere.gameObject().AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  Steps(1);
  sphere.transform().SetPosition({10, 5, 0});
  Steps(1);
  // The step starts from the new place and then adds one step of motion, 1 * 0.02. The distance of
  // the jump must not turn into speed.
  EXPECT_NEAR(sphere.transform().position().x, 10.0f + 1.0f * kStep, 1e-4f);
  EXPECT_NEAR(sphere.transform().position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);  // a teleport keeps the velocity
}

TEST_F(RigidbodyTest, GravitySetAtRunTimePullsBodiesItsWay) {
  Rigidbody& body = Sphere("Ball", {0, 0, 0}, 0.5f).gameObject().AddComponent<Rigidbody>();
  Physics::SetGravity({4, 0, 0});
  Steps(50);  // one second
  EXPECT_NEAR(body.velocity().x, 4.0f, 0.1f);
  // The new gravity replaces the old one as a whole, so no downward pull remains.
  EXPECT_NEAR(body.velocity().y, 0.0f, 1e-4f);
  EXPECT_NEAR(body.position().x, 2.0f, 0.15f);
}

// A ball rolled at a resting one of some mass: the lighter the struck ball, the
// faster it flies off, and the more the striker keeps.
TEST_F(RigidbodyTest, MassSetAtRunTimeChangesHowABlowIsShared) {
  // Without gravity the balls stay on one line and only the blow changes their speeds.
  Physics::SetGravity({0, 0, 0});
  // The surfaces start 1 unit apart, so at 5 units a second they meet after 0.2 s. The striker
  // keeps the default mass of 1, and the x in the names tells the pairs apart.
  auto strike = [&](float struckMass, float x) {
    Rigidbody& striker = Sphere("Striker" + std::to_string(x), {x, 0, 0}, 0.5f).gameObject().AddComponent<Rigidbody>();
    Rigidbody& struck = Sphere("Struck" + std::to_string(x), {x + 2, 0, 0}, 0.5f).gameObject().AddComponent<Rigidbody>();
    struck.SetMass(struckMass);
    striker.SetVelocity({5, 0, 0});
    return std::make_pair(&striker, &struck);
  };
  auto [lightStriker, light] = strike(0.25f, 0.0f);
  // 100 units away, far beyond what either pair covers in one second, so the two blows do not mix.
  auto [heavyStriker, heavy] = strike(4.0f, 100.0f);
  Steps(50);
  EXPECT_EQ(heavy->mass(), 4.0f);
  // If each pair moved off together, the speeds would be 5 / 1.25 = 4 for the light one and 5 / 5
  // = 1 for the heavy one. A mass still at its default would give both pairs the same speed.
  EXPECT_GT(light->velocity().x, heavy->velocity().x + 1.0f);
  EXPECT_GT(lightStriker->velocity().x, heavyStriker->velocity().x);
  // The momentum of 5 units is kept, shared in proportion to the masses.
  EXPECT_NEAR(lightStriker->velocity().x + 0.25f * light->velocity().x, 5.0f, 0.1f);
  EXPECT_NEAR(heavyStriker->velocity().x + 4.0f * heavy->velocity().x, 5.0f, 0.1f);
}

}  // namespace
}  // namespace engine::physicstest
