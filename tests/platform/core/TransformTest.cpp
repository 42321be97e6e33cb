/*
 * Checks the transform hierarchy against values worked out by hand: mapping between local and
 * world space, reparenting, look and Euler rotations, path lookup and sibling order. Several tests
 * hang their object under the same turned and scaled parent, so that a mix-up of spaces shows in
 * the numbers. The expected values fix the axes: +Z is forward, +X right and +Y up. Two tests near
 * the end tie the hierarchy to the active state and the hooks that follow from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "CoreFixture.h"
#include "LogCapture.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

using coretest::CoreFixture;
using coretest::HookLog;
using coretest::LogCapture;

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what = {}) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
  EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected, const std::string& what = {}) {
  // The dot product of two unit quaternions is the cosine of half the angle between the rotations,
  // so kEps lets through about 1.6 degrees.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kEps) << what;
}

// std::fmod keeps the sign of its argument, so negative results are lifted by a turn: -30 gives
// 330 and 735 gives 15.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0 ? degrees + 360.0f : degrees;
}

class TransformTest : public CoreFixture {
 protected:
  // A parent at (1,2,3), turned 90 degrees about Y and scaled by 2.
  GameObject& TurnedParent() {
    GameObject& parent = Object("Parent");
    parent.transform().SetLocalPosition({1, 2, 3});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale(glm::vec3(2));
    return parent;
  }
};

TEST_F(TransformTest, ChildOfTurnedScaledParentMapsToKnownWorldValues) {
  GameObject& parent = TurnedParent();
  GameObject& child = Child("Child", parent);
  ExpectNear(parent.transform().forward(), {1, 0, 0}, "yaw 90 faces +X");
  ExpectNear(parent.transform().right(), {0, 0, -1});

  struct Case {
    glm::vec3 local, world;
  };
  // Under this parent a local (x, y, z) lands at (1 + 2z, 2 + 2y, 3 - 2x): yaw 90 sends +Z to +X
  // and +X to -Z, and the scale doubles each step. So (1, 1, 1) gives (3, 4, 1).
  const Case cases[] = {
      {{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {1, 2, 1}}, {{0, 0, 1}, {3, 2, 3}}, {{0, 1, 0}, {1, 4, 3}}, {{1, 1, 1}, {3, 4, 1}}};
  for (const auto& c : cases) {
    child.transform().SetLocalPosition(c.local);
    ExpectNear(child.transform().position(), c.world, "position of local " + std::to_string(c.local.x));
    ExpectNear(parent.transform().TransformPoint(c.local), c.world);
    ExpectNear(parent.transform().InverseTransformPoint(c.world), c.local);

    // Moves the child away first, so that the right local value can only come from SetPosition.
    child.transform().SetLocalPosition({9, 9, 9});
    child.transform().SetPosition(c.world);
    ExpectNear(child.transform().localPosition(), c.local, "SetPosition back to local");
  }
  ExpectNear(child.transform().lossyScale(), glm::vec3(2));
  // Directions are turned but not scaled, so the length stays 1 under a scale of 2.
  ExpectNear(parent.transform().TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.transform().InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, WorldRotationAndPositionRoundTripThroughTwoLevels) {
  GameObject& parent = TurnedParent();
  GameObject& middle = Child("Middle", parent);
  middle.transform().SetLocalPosition({0, 1, 2});
  middle.transform().SetLocalEulerAngles({30, -40, 15});
  GameObject& leaf = Child("Leaf", middle);

  const glm::vec3 worlds[] = {{0, 0, 0}, {5, -2, 7}, {-3.5f, 10, 0.25f}};
  const glm::vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {-60, 135, -10}};
  for (const auto& world : worlds) {
    for (const auto& euler : angles) {
      const glm::quat rotation = EulerToQuat(euler);
      // Takes world values, so it has to undo the turns, offsets and scale of both parents to find
      // the local ones.
      leaf.transform().SetPositionAndRotation(world, rotation);
      ExpectNear(leaf.transform().position(), world);
      ExpectSameRotation(leaf.transform().rotation(), rotation);
      ExpectNear(leaf.transform().forward(), rotation * glm::vec3(0, 0, 1));
      // The matrix agrees with the composed values.
      ExpectNear(glm::vec3(leaf.transform().localToWorldMatrix()[3]), world);
      ExpectNear(leaf.transform().worldToLocalMatrix() * glm::vec4(world, 1), {0, 0, 0});
    }
  }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAsAsked) {
  for (const bool worldStays : {true, false}) {
    GameObject& parent = TurnedParent();
    GameObject& object = Object("Object");
    object.transform().SetLocalPosition({4, 0, 1});
    object.transform().SetLocalEulerAngles({0, 30, 0});
    object.transform().SetLocalScale(glm::vec3(3));
    const glm::vec3 position = object.transform().position();
    const glm::quat rotation = object.transform().rotation();

    object.transform().SetParent(&parent.transform(), worldStays);
    const std::string what = worldStays ? "world stays" : "local stays";
    ASSERT_EQ(object.transform().parent(), &parent.transform()) << what;
    EXPECT_EQ(object.parent(), &parent);
    EXPECT_EQ(scene.rootCount(), 1u) << what;
    if (worldStays) {
      ExpectNear(object.transform().position(), position, what);
      ExpectSameRotation(object.transform().rotation(), rotation, what);
      ExpectNear(object.transform().lossyScale(), glm::vec3(3), what);
      // The world scale of 3 under a parent of 2 needs a local scale of 3 / 2.
      ExpectNear(object.transform().localScale(), glm::vec3(1.5f), what);
    } else {
      ExpectNear(object.transform().localPosition(), {4, 0, 1}, what);
      // From local (4, 0, 1): 1 + 2 * 1, 2 + 2 * 0 and 3 - 2 * 4. The yaws add up to 90 + 30, the
      // scales multiply to 2 * 3.
      ExpectNear(object.transform().position(), {3, 2, -5}, what);
      ExpectNear(object.transform().eulerAngles(), {0, 120, 0}, what);
      ExpectNear(object.transform().lossyScale(), glm::vec3(6), what);
    }

    // Back to the root: the world values survive with worldPositionStays.
    const glm::vec3 before = object.transform().position();
    object.transform().SetParent(nullptr);
    EXPECT_EQ(object.parent(), nullptr);
    EXPECT_EQ(scene.rootCount(), 2u);
    ExpectNear(object.transform().localPosition(), before, what);
    // Both must be gone before the second pass, whose rootCount checks expect 1 and then 2 in the
    // shared scene.
    Destroy(&parent);
    Destroy(&object);
    Frame();
  }
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  LogCapture capture;
  GameObject& root = Object("Root");
  GameObject& child = Child("Child", root);
  GameObject& grandchild = Child("Grandchild", child);
  // The first call would close a loop in the tree, the second would make an object its own parent.
  // Each is refused with one error and leaves the tree as it was.
  root.transform().SetParent(&grandchild.transform());
  root.transform().SetParent(&root.transform());
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(grandchild.parent(), &child);
  EXPECT_EQ(scene.rootCount(), 1u);
  EXPECT_EQ(capture.errors().size(), 2u);
}

TEST_F(TransformTest, LookRotationPointsForwardWithRightLevelAndUpUpward) {
  const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {1, 1, 0}, {3, -2, 5}, {-0.2f, 0.5f, -4}};
  for (const auto& direction : directions) {
    const std::string what = std::to_string(direction.x) + "," + std::to_string(direction.y) + "," +
                             std::to_string(direction.z);
    const glm::quat q = LookRotation(direction);
    const glm::vec3 forward = q * glm::vec3(0, 0, 1), right = q * glm::vec3(1, 0, 0), up = q * glm::vec3(0, 1, 0);
    ExpectNear(forward, glm::normalize(direction), what);
    // A level right axis means no roll, and up.y above 0 rules out the upside-down solution.
    EXPECT_NEAR(right.y, 0.0f, kEps) << what << ": right stays level";
    EXPECT_GT(up.y, 0.0f) << what;
    ExpectNear(glm::cross(up, forward), right, what + ": right = up x forward");
  }
  // Known axes: facing +X, the right hand points to -Z.
  ExpectNear(LookRotation({1, 0, 0}) * glm::vec3(1, 0, 0), {0, 0, -1});
  ExpectNear(LookRotation({0, 0, -1}) * glm::vec3(1, 0, 0), {-1, 0, 0});
  // Straight up or down still gives a valid rotation facing that way.
  for (const glm::vec3 vertical : {glm::vec3(0, 1, 0), glm::vec3(0, -2, 0)}) {
    // Here the direction is parallel to the up axis, so no particular level right axis follows
    // from it. Just unit length and forward are checked, and the roll is left open.
    const glm::quat q = LookRotation(vertical);
    EXPECT_NEAR(glm::length(q), 1.0f, kEps);
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(vertical));
  }
  // A zero vector has no direction; the result is the identity, which GLM writes with w first.
  ExpectSameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTargetUnderATurnedParent) {
  GameObject& parent = TurnedParent();
  GameObject& eye = Child("Eye", parent);
  eye.transform().SetLocalPosition({1, 0, 0});  // world (1,2,1)
  // The target lies straight along world +Z from the eye, so the local rotation must cancel the
  // parent's yaw of 90.
  eye.transform().LookAt({1, 2, 11});
  ExpectNear(eye.transform().forward(), {0, 0, 1});
  eye.transform().LookAt({-4, 2, 1});
  ExpectNear(eye.transform().forward(), {-1, 0, 0});
}

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
  // Pitch 90 turns forward to -Y (looking down); yaw then leaves it there.
  ExpectNear(EulerToQuat({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  // Roll 90 turns right to +Y first; yaw about Y then leaves it there.
  ExpectNear(EulerToQuat({0, 90, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
  ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(EulerToQuat({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  struct Case {
    glm::vec3 in, out;  // out: what reading back yields, in [0, 360)
  };
  // Pitch stays within 90 degrees either way in these cases, so the triple read back is the one
  // written, apart from whole turns: -30 reads as 330 and 735 as 15.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},     {{0, 90, 0}, {0, 90, 0}},
      {{-30, 200, 45}, {330, 200, 45}}, {{80, 0, 0}, {80, 0, 0}},       {{-80, -170, -100}, {280, 190, 260}},
      {{45, 359, 1}, {45, 359, 1}},   {{0, 0, 180}, {0, 0, 180}},       {{60, 720 + 15, 0}, {60, 15, 0}},
  };
  GameObject& object = Object("O");
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.in.x) + "," + std::to_string(c.in.y) + "," + std::to_string(c.in.z);
    object.transform().SetLocalEulerAngles(c.in);
    const glm::vec3 read = object.transform().localEulerAngles();
    for (int i = 0; i < 3; ++i) {
      // 360 and 0 are the same angle.
      const float delta = WrapDegrees(read[i] - c.out[i] + 180.0f) - 180.0f;
      // Shifting by 180 before wrapping keeps the difference near 0: 359.995 read for 0 gives
      // 539.995, wraps to 179.995 and leaves -0.005.
      EXPECT_NEAR(delta, 0.0f, 1e-2f) << what << " axis " << i << " read " << read[i];
      EXPECT_GE(read[i], 0.0f);
      EXPECT_LT(read[i], 360.0f);
    }
    ExpectSameRotation(EulerToQuat(read), EulerToQuat(c.in), what);
  }
  // Beyond +-90 degrees of pitch another triple names the same rotation.
  for (const glm::vec3 steep : {glm::vec3(120, 30, 10), glm::vec3(90, 45, 0), glm::vec3(-90, 10, 20)}) {
    // Compares rotations, not numbers: (120, 30, 10) is the same as (60, 210, 190), and at 90
    // degrees of pitch yaw and roll turn about one axis, so they cannot be told apart.
    ExpectSameRotation(EulerToQuat(QuatToEuler(EulerToQuat(steep))), EulerToQuat(steep));
  }
}

TEST_F(TransformTest, FindFollowsPathsOfChildNames) {
  GameObject& root = Object("Root");
  GameObject& a = Child("A", root);
  GameObject& b = Child("B", a);
  GameObject& c = Child("C", b);
  GameObject& twin = Child("A", root);
  Child("Only", twin);

  struct Case {
    std::string path;
    GameObject* expected;
  };
  // Each part names a direct child, and the first match is final: "A/Only" fails because the first
  // A has no such child, though the twin has. An empty path or part finds nothing.
  const Case cases[] = {{"A", &a}, {"A/B", &b}, {"A/B/C", &c}, {"B", nullptr}, {"A/C", nullptr},
                        {"A/B/C/D", nullptr}, {"A/Only", nullptr}, {"", nullptr}, {"A//B", nullptr}};
  for (const auto& cs : cases) {
    Transform* found = root.transform().Find(cs.path);
    EXPECT_EQ(found ? &found->gameObject() : nullptr, cs.expected) << '"' << cs.path << '"';
  }
  EXPECT_EQ(scene.Find("Root/A/B/C"), &c);
  EXPECT_EQ(scene.Find("Root"), &root);
  EXPECT_EQ(scene.Find("A"), nullptr) << "scene paths start at a root";
  EXPECT_TRUE(c.transform().IsChildOf(root.transform()));
  EXPECT_FALSE(root.transform().IsChildOf(c.transform()));
  EXPECT_EQ(&c.transform().root(), &root.transform());
  EXPECT_EQ(root.transform().childCount(), 2u);
  EXPECT_EQ(&root.transform().GetChild(1), &twin.transform());

  // An object on its way out is not found any more.
  Destroy(&b);
  // No frame has run since Destroy, so the lookup has to skip a doomed object at once, and with it
  // the child below.
  EXPECT_EQ(root.transform().Find("A/B"), nullptr);
  EXPECT_EQ(scene.Find("Root/A/B/C"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivatesAndBackReactivates) {
  GameObject& active = Object("Active");
  GameObject& inactive = InactiveObject("Inactive");
  GameObject& object = Child("Object", active);
  Record(object, "A");
  Frame();
  Take();

  object.transform().SetParent(&inactive.transform());
  // The object's own flag stays set; the parent alone makes it inactive, and moving back is enough
  // to enable it again.
  EXPECT_TRUE(object.activeSelf());
  EXPECT_FALSE(object.activeInHierarchy());
  EXPECT_EQ(Take(), (HookLog{"A:OnDisable"}));
  Frame();
  EXPECT_TRUE(log.empty());

  object.transform().SetParent(&active.transform());
  EXPECT_EQ(Take(), (HookLog{"A:OnEnable"}));
  Frame();
  EXPECT_EQ(Take(), (HookLog{"A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(TransformTest, ReparentingASleepingObjectUnderAnActiveOneWakesIt) {
  GameObject& inactive = InactiveObject("Inactive");
  GameObject& object = Child("Object", inactive);
  Record(object, "A");
  // Under an inactive parent even Awake is held back; it comes with the first activation, ahead of
  // OnEnable.
  EXPECT_TRUE(log.empty());
  object.transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (HookLog{"A:Awake", "A:OnEnable"}));
  EXPECT_EQ(object.scene(), &scene);
}

TEST_F(TransformTest, SiblingIndexReordersChildren) {
  GameObject& root = Object("Root");
  GameObject& a = Child("A", root);
  GameObject& b = Child("B", root);
  GameObject& c = Child("C", root);
  // The order goes from A, B, C to C, A, B.
  c.transform().SetSiblingIndex(0);
  EXPECT_EQ(&root.transform().GetChild(0), &c.transform());
  EXPECT_EQ(a.transform().GetSiblingIndex(), 1u);
  // An index past the end is taken as the last place, giving C, B, A.
  a.transform().SetSiblingIndex(99);
  EXPECT_EQ(&root.transform().GetChild(2), &a.transform());
  EXPECT_EQ(b.transform().GetSiblingIndex(), 1u);
}

}  // namespace
}  // namespace engine
