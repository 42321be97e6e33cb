#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace engine::physicstest {
namespace {

class ContactEventsTest : public PhysicsFixture {
 public:
  // A trigger box at the origin and a kinematic ball well to its left.
  ContactEventsTest()
      : zone(Box("Zone", {0, 0, 0}, {2, 2, 2})),
        ball(Sphere("Ball", {-5, 0, 0}, 0.5f)),
        body(ball.gameObject().AddComponent<Rigidbody>()) {
    zone.SetIsTrigger(true);
    body.SetIsKinematic(true);
    Log(zone.gameObject());
    Log(ball.gameObject());
  }

  // Sweeps the ball along X by MovePosition, 0.25 per step.
  void SweepTo(float x) {
    while (ball.transform().position().x + 1e-4f < x) {
      body.MovePosition(ball.transform().position() + glm::vec3(0.25f, 0, 0));
      Steps(1);
    }
  }

  BoxCollider& zone;
  SphereCollider& ball;
  Rigidbody& body;
};

TEST_F(ContactEventsTest, KinematicBodyPassingThroughATriggerEntersAndLeavesOnce) {
  SweepTo(-1.75f);
  EXPECT_TRUE(log.empty());
  SweepTo(-1.25f);  // the ball's edge is inside the zone
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
  SweepTo(1.25f);
  EXPECT_TRUE(log.empty());
  SweepTo(1.75f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
  SweepTo(5.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(world().contactCount(), 0);

  // Skimming past an edge of the zone (0.07 clear of it): the bounding boxes
  // overlap, the shapes never do.
  body.SetPosition({-5, 1.4f, 1.4f});
  SweepTo(5.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(ContactEventsTest, LeavingTheWorldEndsTheContactAtOnce) {
  struct Case {
    const char* name;
    void (*leave)(ContactEventsTest&);
    void (*comeBack)(ContactEventsTest&);
    std::vector<std::string> exits;  // only active objects hear them
  };
  const Case cases[] = {
      {"ball deactivated",
       [](ContactEventsTest& t) { t.ball.gameObject().SetActive(false); },
       [](ContactEventsTest& t) { t.ball.gameObject().SetActive(true); },
       {"Zone TriggerExit Ball"}},
      {"ball collider disabled",
       [](ContactEventsTest& t) { t.ball.SetEnabled(false); },
       [](ContactEventsTest& t) { t.ball.SetEnabled(true); },
       {"Zone TriggerExit Ball", "Ball TriggerExit Zone"}},
      {"zone deactivated",
       [](ContactEventsTest& t) { t.zone.gameObject().SetActive(false); },
       [](ContactEventsTest& t) { t.zone.gameObject().SetActive(true); },
       {"Ball TriggerExit Zone"}},
  };
  body.SetPosition({0, 0, 0});
  Steps(1);
  Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.leave(*this);
    EXPECT_EQ(Take(), c.exits);
    Steps(3);
    EXPECT_TRUE(log.empty());
    c.comeBack(*this);
    EXPECT_TRUE(log.empty());  // contacts begin in the step
    Steps(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
  }
}

TEST_F(ContactEventsTest, HooksMayDeactivateOrDestroyWhatTheyTouch) {
  struct Case {
    const char* name;
    void (*act)(ContactEventsTest&, Collider&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"deactivate",
       [](ContactEventsTest&, Collider& other) { other.gameObject().SetActive(false); },
       {"Zone TriggerEnter Ball", "Zone TriggerExit Ball"}},
      // A dying object is still active while its colliders leave: it hears the exit too.
      {"destroy now",
       [](ContactEventsTest& t, Collider& other) { t.engine.DestroyImmediate(other.gameObject()); },
       {"Zone TriggerEnter Ball", "Zone TriggerExit Ball", "Ball TriggerExit Zone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& ball2 = Object("Ball", {0, 0, 0});
    ball2.AddComponent<SphereCollider>();
    ball2.AddComponent<Rigidbody>().SetIsKinematic(true);
    Log(ball2);
    zone.gameObject().GetComponent<ContactLog>()->onTriggerEnter = [this, &c](Collider& other) { c.act(*this, other); };
    Steps(1);
    EXPECT_EQ(Take(), c.expected);
    Steps(2);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(world().contactCount(), 0);
}

TEST_F(ContactEventsTest, ObjectReturnedToAPoolAndPlacedElsewhereStartsAfresh) {
  body.SetPosition({0, 0, 0});
  Steps(1);
  Take();
  ball.gameObject().SetActive(false);
  ball.transform().SetPosition({20, 0, 0});
  ball.gameObject().SetActive(true);
  Steps(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerExit Ball"}));
  ball.transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
}

TEST_F(ContactEventsTest, TriggerOnAChildOfABodyFollowsItAndIgnoresItsOwnBody) {
  // An attack range: a trigger on a child of the moving character.
  GameObject& range = GameObject::Create("Range", ball.transform());
  range.transform().SetLocalPosition({0, 0, 0});
  SphereCollider& reach = range.AddComponent<SphereCollider>();
  reach.SetRadius(1.0f);
  reach.SetIsTrigger(true);
  Log(range);
  zone.SetIsTrigger(false);  // a static wall now
  zone.gameObject().SetLayer(Layers::NameToLayer("DamageReceiver"));
  Steps(1);
  EXPECT_TRUE(log.empty());  // the range overlaps its own body's ball: no event

  SweepTo(-1.75f);  // range edge at -0.75: inside the wall; the ball is not
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerEnter Range", "Range TriggerEnter Zone"}));
}

// A trigger ball carried by a body touches a turned box, a lying capsule and a
// ball exactly where their surfaces come within its radius: a little inside they
// touch, a little outside they do not.
TEST_F(ContactEventsTest, TriggerBallTouchesBoxCapsuleAndBallAtTheirSurfaces) {
  ball.gameObject().SetActive(false);
  zone.gameObject().SetActive(false);
  Take();
  const glm::vec3 diagonal = glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f));
  struct Case {
    const char* name;
    std::function<Collider&(GameObject&)> make;
    glm::vec3 direction;  // from the target's centre
    float surface;        // distance of the target's surface along it
  };
  const Case cases[] = {
      {"turned box, at a corner", [](GameObject& o) -> Collider& {
         BoxCollider& c = o.AddComponent<BoxCollider>();
         c.SetSize({2.0f, 2.0f, 2.0f});
         return c;
       },
       {1.0f, 0.0f, 0.0f}, std::sqrt(2.0f)},
      {"turned box, at a face", [](GameObject& o) -> Collider& {
         BoxCollider& c = o.AddComponent<BoxCollider>();
         c.SetSize({2.0f, 2.0f, 2.0f});
         return c;
       }, diagonal,
       1.0f},
      {"lying capsule, at its end",
       [](GameObject& o) -> Collider& {
         CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
         c.SetDirection(2);
         c.SetRadius(0.5f);
         c.SetHeight(3.0f);
         return c;
       },
       {0.0f, 0.0f, 1.0f}, 1.5f},
      {"lying capsule, at its side",
       [](GameObject& o) -> Collider& {
         CapsuleCollider& c = o.AddComponent<CapsuleCollider>();
         c.SetDirection(2);
         c.SetRadius(0.5f);
         c.SetHeight(3.0f);
         return c;
       },
       {1.0f, 0.0f, 0.0f}, 0.5f},
      {"ball", [](GameObject& o) -> Collider& {
         SphereCollider& c = o.AddComponent<SphereCollider>();
         c.SetRadius(0.7f);
         return c;
       },
       glm::normalize(glm::vec3(1.0f, 1.0f, 0.0f)), 0.7f},
  };
  constexpr float kProbeRadius = 0.5f;
  float x = 20.0f;
  for (const Case& c : cases) {
    for (const float gap : {-0.03f, 0.03f}) {
      SCOPED_TRACE(testing::Message() << c.name << ", gap " << gap);
      x += 20.0f;
      GameObject& target = Object("Target", {x, 0.0f, 0.0f}, Layers::NameToLayer("DamageReceiver"));
      if (std::string(c.name).find("turned box") == 0) target.transform().SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
      c.make(target);
      SphereCollider& probe =
          Sphere("Probe", target.transform().position() + c.direction * (c.surface + kProbeRadius + gap), kProbeRadius);
      probe.SetIsTrigger(true);
      probe.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
      Log(probe.gameObject());
      Steps(1);
      if (gap < 0.0f) {
        EXPECT_EQ(Take(), (std::vector<std::string>{"Probe TriggerEnter Target"}));
      } else {
        EXPECT_TRUE(Take().empty());
      }
      target.SetActive(false);
      probe.gameObject().SetActive(false);
      Take();
    }
  }
}

TEST_F(ContactEventsTest, StaticCollidersAloneRaiseNothing) {
  // Neither side has a body: a trigger over a static box stays silent.
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  ball.gameObject().SetActive(false);
  Steps(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(ContactEventsTest, LayerMatrixKeepsIgnoredPairsApart) {
  const int ground = Layers::NameToLayer("Ground");
  const int character = Layers::NameToLayer("Character");
  ball.gameObject().SetLayer(character);
  zone.gameObject().SetLayer(ground);
  Physics::IgnoreLayerCollision(character, ground);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ground, character));
  body.SetPosition({0, 0, 0});
  Steps(2);
  EXPECT_TRUE(log.empty());

  // A falling body drops through an ignored floor and lands on one it may touch.
  BoxCollider& floor = Box("Floor", {0, -3, 0}, {10, 1, 10}, ground);
  BoxCollider& deep = Box("Deep", {0, -8, 0}, {10, 1, 10}, 0);
  SphereCollider& faller = Sphere("Faller", {3, 0, 0}, 0.5f, character);
  faller.gameObject().AddComponent<Rigidbody>();
  Steps(100);
  EXPECT_NEAR(faller.transform().position().y, -7.0f, 0.05f);
  (void)floor;
  (void)deep;

  // Allowed again, the pair touches.
  Physics::IgnoreLayerCollision(character, ground, false);
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
}

TEST_F(ContactEventsTest, ChangingTheLayerIsSeenByTheNextStep) {
  const int building = Layers::NameToLayer("Building");
  Physics::IgnoreLayerCollision(building, 0);
  body.SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone"}));
  ball.gameObject().SetLayer(building);
  Steps(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Zone TriggerExit Ball", "Ball TriggerExit Zone"}));
}

}  // namespace
}  // namespace engine::physicstest
