/*
 * Places colliders in the world and asks the static Physics queries about them: overlaps, checks
 * and raycasts. Most tests never step the engine, so they also show that queries see objects as
 * soon as they are created, moved, switched off or rescaled. Expected distances follow from the
 * shapes' sizes; a unit box centred at x = 2, for example, has its near face at 1.5. A result
 * buffer is only meaningful up to the returned count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace engine::physicstest {
namespace {

class QueryTest : public PhysicsFixture {
 protected:
  int damageReceiver() const { return Layers::NameToLayer("DamageReceiver"); }
  // A mask has one bit per layer index: layer 9 gives 1 << 9.
  int receiverMask() const { return 1 << damageReceiver(); }
};

TEST_F(QueryTest, OverlapSphereFillsAtMostCapacityWithCollidersOnTheMask) {
  std::vector<Collider*> receivers;
  for (int i = 0; i < 3; ++i) {
    receivers.push_back(&Sphere("Receiver", {static_cast<float>(i) - 1.0f, 0, 0}, 0.3f, damageReceiver()));
  }
  // On layer 0, so only the AllLayers mask counts it: three receivers plus this wall make 4. "Far"
  // starts at x = 9.5, outside the radius of 2 whatever the mask.
  Box("Wall", {0, 0, 1}, {1, 1, 1});
  Box("Far", {10, 0, 0}, {1, 1, 1}, damageReceiver());
  auto onMask = [&](Collider* c) { return std::find(receivers.begin(), receivers.end(), c) != receivers.end(); };

  struct Case {
    int capacity;
    int mask;
    int expected;
  };
  // Capacity 1 with three candidates must return 1, the number stored and not the number present;
  // capacity 0 must store nothing.
  for (const Case& c : {Case{1, receiverMask(), 1}, Case{3, receiverMask(), 3}, Case{5, receiverMask(), 3},
                        Case{5, Physics::AllLayers, 4}, Case{0, Physics::AllLayers, 0}}) {
    SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity << " mask " << c.mask);
    // One slot longer than the largest capacity, so a write past the limit shows up as a non-null
    // entry below.
    std::array<Collider*, 6> buffer{};
    buffer.fill(nullptr);
    const int found = Physics::OverlapSphereNonAlloc({0, 0, 0}, 2.0f, buffer.data(), c.capacity, c.mask);
    EXPECT_EQ(found, c.expected);
    for (int i = 0; i < found; ++i) {
      EXPECT_EQ(std::count(buffer.begin(), buffer.begin() + found, buffer[i]), 1);  // distinct
      // Only checked for the receiver mask; with AllLayers the wall is a valid answer too.
      EXPECT_TRUE(c.mask != receiverMask() || onMask(buffer[i]));
    }
    for (int i = found; i < 6; ++i) EXPECT_EQ(buffer[static_cast<std::size_t>(i)], nullptr);  // nothing past the count
  }
}

TEST_F(QueryTest, OverlapsSeeTriggersUnlessToldOtherwise) {
  Sphere("Zone", {0, 0, 0}, 1.0f).SetIsTrigger(true);
  // The probe lies wholly inside the trigger, so only the trigger rule decides the result. By
  // default triggers are found, and Ignore leaves them out for one call.
  Collider* hit[2] = {};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, hit, 2), 1);
  EXPECT_EQ(
      Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, hit, 2, Physics::AllLayers, QueryTriggerInteraction::Ignore), 0);
  // Turns the default off for queries that do not say; an explicit Collide still finds the
  // trigger.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, hit, 2), 0);
  EXPECT_EQ(
      Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, hit, 2, Physics::AllLayers, QueryTriggerInteraction::Collide), 1);
}

TEST_F(QueryTest, OverlapBoxHonoursItsOrientation) {
  SphereCollider& alongX = Sphere("AlongX", {1.5f, 0, 0}, 0.2f);
  SphereCollider& alongZ = Sphere("AlongZ", {0, 0, 1.5f}, 0.2f);
  // Half extents, so the bar reaches 2 each way and covers a ball at 1.5. Turned by 45 degrees it
  // misses both: each centre is then 1.5 * sin 45, about 1.06, from the bar's axis, while touching
  // needs 0.1 + 0.2.
  const glm::vec3 half(2.0f, 0.1f, 0.1f);  // a long thin bar along X
  struct Case {
    float yawDegrees;
    Collider* expected;
  };
  for (const Case& c : {Case{0, &alongX}, Case{90, &alongZ}, Case{45, nullptr}}) {
    SCOPED_TRACE(c.yawDegrees);
    const glm::quat yaw = glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0));
    Collider* hit[2] = {};
    const int found = Physics::OverlapBoxNonAlloc({0, 0, 0}, half, yaw, hit, 2);
    // Fatal, so a wrong count stops the test before hit[0] is judged.
    ASSERT_EQ(found, c.expected ? 1 : 0);
    EXPECT_EQ(found ? hit[0] : nullptr, c.expected);
    EXPECT_EQ(Physics::CheckBox({0, 0, 0}, half, yaw), c.expected != nullptr);
  }
  // The boxes a collider holds turn with it too.
  BoxCollider& bar = Box("Bar", {0, 5, 0}, {4, 0.2f, 0.2f});
  // The bar's end is at x = 2, so 1.8 is just inside. After the quarter turn about Y the same end
  // region lies on Z, and the old spot is empty.
  EXPECT_TRUE(Physics::CheckSphere({1.8f, 5, 0}, 0.05f));
  bar.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_FALSE(Physics::CheckSphere({1.8f, 5, 0}, 0.05f));
  EXPECT_TRUE(Physics::CheckSphere({0, 5, 1.8f}, 0.05f));
}

TEST_F(QueryTest, RaycastFindsTheNearestHitAndNonAllocKeepsTheNearestInOrder) {
  BoxCollider& first = Box("First", {2, 0, 0}, {1, 1, 1});
  BoxCollider& second = Box("Second", {5, 0, 0}, {1, 1, 1});
  BoxCollider& third = Box("Third", {8, 0, 0}, {1, 1, 1});
  Box("Behind", {-3, 0, 0}, {1, 1, 1});

  RaycastHit hit;
  // The distance is in world units, not in multiples of the direction: with a direction of length
  // 2 the face at 1.5 still reports 1.5. The normal points back towards the ray's origin.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));  // direction need not be unit length
  EXPECT_EQ(hit.collider, &first);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit.point, glm::vec3(1.5f, 0, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);

  // The near face is at 1.5, so these two lengths sit just short of it and just past it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.4f));  // too short
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.6f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));  // no direction

  std::array<RaycastHit, 5> hits{};
  // Three boxes lie ahead but only two fit: the farthest is dropped and the rest come sorted by
  // distance. "Behind" is never counted.
  ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits.data(), 2), 2);
  EXPECT_EQ(hits[0].collider, &first);
  EXPECT_EQ(hits[1].collider, &second);
  ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits.data(), 5), 3);
  EXPECT_EQ(hits[2].collider, &third);
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-3f);
  // The faces are at 1.5, 4.5 and 7.5, so a length of 6 leaves out the third although the buffer
  // has room.
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits.data(), 5, 6.0f), 2);
}

TEST_F(QueryTest, DefaultRaycastLayersSkipIgnoreRaycast) {
  BoxCollider& hidden = Box("Hidden", {2, 0, 0}, {1, 1, 1}, Layers::NameToLayer("Ignore Raycast"));
  BoxCollider& seen = Box("Seen", {5, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &seen);
  // Passing AllLayers brings the hidden box back, which shows that the default mask and not the
  // shape kept it out.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider, &hidden);
  // The default masks differ: checks and raycasts leave this layer out, overlaps include it. Code
  // that swaps one query for another must pass its mask explicitly.
  EXPECT_FALSE(Physics::CheckSphere({2, 0, 0}, 0.1f));  // Check tests skip it too
  Collider* found[1] = {};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 0.1f, found, 1), 1);  // overlaps do not
}

TEST_F(QueryTest, RayStartingInsideAColliderDoesNotHitIt) {
  // The origin is inside this box, whose far face is at x = 1. Neither the start nor the way out
  // counts as a hit, so the ray goes on to the face at 3.5.
  Box("Around", {0, 0, 0}, {2, 2, 2});
  BoxCollider& ahead = Box("Ahead", {4, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &ahead);
}

TEST_F(QueryTest, MovedTransformMovesItsColliderForTheNextQuery) {
  // There is no Steps call in this test, so each change to a transform must reach the physics
  // world before the very next query.
  BoxCollider& box = Box("Crate", {0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  box.transform().SetPosition({10, 0, 0});  // no step in between
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));

  // Scale grows the shape; so does a parent's.
  EXPECT_FALSE(Physics::CheckSphere({11.2f, 0, 0}, 0.05f));
  // Half the width grows from 0.5 to 1.5, moving the right face from 10.5 to 11.5, past the probe
  // at 11.2.
  box.transform().SetLocalScale({3, 1, 1});
  EXPECT_TRUE(Physics::CheckSphere({11.2f, 0, 0}, 0.05f));
  GameObject& parent = Object("Parent", {0, 0, 0});
  box.transform().SetParent(&parent.transform());
  // The parent stood at the origin when the box was attached, so this move carries the box from
  // (10, 0, 0) to (10, 20, 0).
  parent.transform().SetPosition({0, 20, 0});
  EXPECT_TRUE(Physics::CheckSphere({10, 20, 0}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({10, 0, 0}, 0.1f));

  // And the centre offset turns with the object.
  box.SetCenter({0, 0, 2});
  // A quarter turn about Y takes local +Z to world +X, so the offset of 2 puts the box at x = 10 +
  // 2. The scale of 3 acts on local X and leaves this offset alone.
  box.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  EXPECT_TRUE(Physics::CheckSphere({12, 20, 0}, 0.1f));
}

TEST_F(QueryTest, DisabledOrInactiveCollidersAreNotFound) {
  BoxCollider& box = Box("Crate", {0, 0, 0}, {1, 1, 1});
  Collider* found[1] = {};
  struct Case {
    const char* name;
    void (*off)(BoxCollider&);
    void (*on)(BoxCollider&);
  };
  const Case cases[] = {
      {"disabled", [](BoxCollider& b) { b.SetEnabled(false); }, [](BoxCollider& b) { b.SetEnabled(true); }},
      {"inactive", [](BoxCollider& b) { b.gameObject().SetActive(false); },
       [](BoxCollider& b) { b.gameObject().SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.off(box);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.2f, found, 1), 0);
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}));
    // Switched off, the collider leaves no body behind in the world, so the queries have nothing
    // to skip.
    EXPECT_EQ(world().bodyCount(), 0);
    c.on(box);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.2f, found, 1), 1);
    EXPECT_EQ(found[0], &box);
  }
  Destroy(&box.gameObject());
  // Removal is checked after a tick, not straight after Destroy.
  Steps(1);
  EXPECT_EQ(world().bodyCount(), 0);
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
}

TEST_F(QueryTest, QueriesNameTheColliderOfABodyThatWasHit) {
  // Two colliders under one Rigidbody share a single body in the world, so a query has to work out
  // which of the two was touched and not merely which body.
  GameObject& dumbbell = Object("Dumbbell", {0, 0, 0}, damageReceiver());
  SphereCollider& left = dumbbell.AddComponent<SphereCollider>();
  left.SetCenter({-2, 0, 0});
  SphereCollider& right = dumbbell.AddComponent<SphereCollider>();
  right.SetCenter({2, 0, 0});
  dumbbell.AddComponent<Rigidbody>().SetIsKinematic(true);
  EXPECT_EQ(world().bodyCount(), 1);

  Collider* found[2] = {};
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({2, 0, 0}, 0.1f, found, 2, receiverMask()), 1);
  EXPECT_EQ(found[0], &right);
  ASSERT_EQ(Physics::OverlapSphereNonAlloc({-2, 0, 0}, 0.1f, found, 2, receiverMask()), 1);
  EXPECT_EQ(found[0], &left);
  EXPECT_EQ(left.attachedRigidbody(), dumbbell.GetComponent<Rigidbody>());

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &right);
  // Cast down from y = 5 onto a ball of the default radius 0.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// One shape, its scale and a ray. The direction must have unit length, since the surface is
// computed as 10 minus the hit distance.
struct ShapeCase {
  const char* name;
  ColliderShape shape;
  glm::vec3 scale;
  glm::vec3 rayDirection;  // cast from 10 units away back at the origin
  float expectedSurface;   // distance of the surface from the origin
};

TEST_F(QueryTest, ShapesTakeTheirDimensionsAndTheObjectsScale) {
  auto capsule = [](float radius, float height, int direction) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
  };
  auto sphere = [](float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
  };
  // Leaves kind at its default, which the loop below has to see as Box to build the right
  // collider.
  auto box = [](glm::vec3 size) {
    ColliderShape s;
    s.size = size;
    return s;
  };
  // Scale acts differently by shape. A box scales per axis: 1 * 3 / 2 = 1.5. A sphere takes the
  // largest factor: 0.5 * 3 = 1.5, even along X where the scale is 1. A capsule's height follows
  // its own axis, 3 * 2 / 2 = 3, and its radius the larger of the two cross axes, 0.5 * 2 = 1. A
  // height below the diameter leaves a sphere of the given radius.
  const ShapeCase cases[] = {
      {"box along y", box({1, 4, 1}), {1, 1, 1}, {0, -1, 0}, 2.0f},
      {"box scaled", box({1, 4, 1}), {3, 1, 1}, {-1, 0, 0}, 1.5f},
      {"sphere takes the largest axis", sphere(0.5f), {1, 3, 2}, {-1, 0, 0}, 1.5f},
      {"capsule height includes caps", capsule(0.5f, 3, 1), {1, 1, 1}, {0, -1, 0}, 1.5f},
      {"capsule side", capsule(0.5f, 3, 1), {1, 1, 1}, {-1, 0, 0}, 0.5f},
      {"capsule stretched along its axis", capsule(0.5f, 3, 1), {1, 2, 1}, {0, -1, 0}, 3.0f},
      {"capsule widened across", capsule(0.5f, 3, 1), {1, 1, 2}, {-1, 0, 0}, 1.0f},
      {"short capsule is a sphere", capsule(1, 1, 1), {1, 1, 1}, {0, -1, 0}, 1.0f},
      {"capsule along x", capsule(0.5f, 3, 0), {1, 1, 1}, {-1, 0, 0}, 1.5f},
      {"capsule along z", capsule(0.5f, 3, 2), {1, 1, 1}, {0, 0, -1}, 1.5f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = Object(c.name, {0, 0, 0});
    object.transform().SetLocalScale(c.scale);
    Collider* collider = nullptr;
    if (c.shape.kind == ColliderShape::Kind::Box) {
      auto& b = object.AddComponent<BoxCollider>();
      b.SetSize(c.shape.size);
      collider = &b;
    } else if (c.shape.kind == ColliderShape::Kind::Sphere) {
      auto& s = object.AddComponent<SphereCollider>();
      s.SetRadius(c.shape.radius);
      collider = &s;
    } else {
      auto& s = object.AddComponent<CapsuleCollider>();
      s.SetRadius(c.shape.radius);
      s.SetHeight(c.shape.height);
      s.SetDirection(c.shape.direction);
      collider = &s;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(-c.rayDirection * 10.0f, c.rayDirection, hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(10.0f - hit.distance, c.expectedSurface, 5e-3f);
    // Every shape stands at the origin, so this one has to go before the next ray is cast.
    object.SetActive(false);
  }
}

}  // namespace
}  // namespace engine::physicstest
