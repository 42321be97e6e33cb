/*
 * Tests placing buildings through a builder object: an attempt either puts a building at the place
 * point or refuses and shows a marker there. Builder makes the object from JSON, hands it the
 * factory and the audio and records the buildings it announces in a list the tests read. The tests
 * call TrySpawnBuilding and then look at the marker, the building and the movement component that
 * the lock switches off. Two delays matter, a second for the marker and half a second for the
 * lock, so time is stepped to either side of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/building/BuildLock.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/building/Building.h"
#include "game/building/BuildingDamageReceiver.h"
#include "game/building/BuildingSpawner.h"
#include "game/building/PlaceChecker.h"
#include "game/characters/MoveAlongInput.h"
#include "game/support/ArenaFixture.h"
#include "platform/physics/Rigidbody.h"

namespace stonewall::testing {
namespace {

// A builder as a survivor template wires one: the place point 2 units ahead, the
// ray's origin above it facing ahead (so the ray looks back towards the builder),
// the marker a 2.2 x 1 x 0.8 box standing on the place point, its movement locked
// while a building rises. The box sees "Building" and "Obstacle", the ray "Obstacle".
class BuildingSpawnerTest : public ArenaTest {
 protected:
  // Spawns a builder that is ready to build, with its place point at the given height. The height
  // and the layer masks are patched into the parsed JSON by index, so the order in the text
  // matters: child 1 is the place point, child 3 the marker, and the marker's component 1 the
  // PlaceChecker.
  BuildingSpawner& Builder(const glm::vec3& position, float placeHeight = 0.0f) {
    nlohmann::json document = nlohmann::json::parse(R"({
      "name": "Builder", "layer": "Character",
      "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "BuildingSpawner", "fields": {"PlacePoint": "PlacePoint", "Checker": "Marker", "PlayAudio": true}},
        {"type": "BuildLock", "fields": {"_buildingSpawner": ".", "_lockComponents": ["Legs"], "_rb": "."}}
      ],
      "children": [
        {"name": "Legs", "components": [{"type": "MoveAlongInput", "fields": {"Speed": 4, "_rb": "."}}]},
        {"name": "PlacePoint", "transform": {"position": [0, 0, 2]}},
        {"name": "Origin", "transform": {"position": [0, 0.5, 2]}},
        {"name": "Marker", "transform": {"position": [0, 0.5, 2], "scale": [2.2, 1, 0.8]},
         "components": [
           {"type": "MeshRenderer", "enabled": false, "fields": {"material": {"color": [1, 0.2, 0.2, 0.4], "transparent": true}}},
           {"type": "PlaceChecker", "fields": {"origin": "Origin", "CheckerRenderer": "Marker"}}
         ]}
      ]
    })");
    document["children"][1]["transform"]["position"][1] = placeHeight;
    auto& checker = document["children"][3]["components"][1]["fields"];
    // The masks are worked out from layer names here because the JSON text can't hold a value that
    // depends on the project's layer numbers.
    checker["CheckLayers"] = Mask({"Building", "Obstacle"});
    checker["RaycastLayers"] = Mask({"Obstacle"});
    engine::GameObject& builder = Spawn(document, position);
    auto& spawner = *builder.GetComponent<BuildingSpawner>();
    spawner.Initialize(factory(), audio());
    // All builders of one test write to the same list, so a test with several builders has to
    // clear it to see only its latest attempt.
    spawner.OnBuildingSpawned.Subscribe(engine::Handler<Building&>([this](Building& b) { spawned.push_back(&b); }));
    Frames(1);  // first frame: the marker goes free, the lock listens
    return spawner;
  }
  static MoveAlongInput& Legs(BuildingSpawner& spawner) {
    return *spawner.transform().Find("Legs")->gameObject().GetComponent<MoveAlongInput>();
  }
  static BuildLock& Lock(BuildingSpawner& spawner) { return *spawner.gameObject().GetComponent<BuildLock>(); }
  static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }
  int Standing() const { return static_cast<int>(Live<Building>().size()); }

  std::vector<Building*> spawned;
};

TEST_F(BuildingSpawnerTest, TheBoxAndTheOneUnitRayEachRefuseAPlace) {
  struct Case {
    const char* name;
    glm::vec3 obstacle;  // from the builder; a 0.2 cube
    const char* layer;
    bool placed;
  };
  // From the builder, the box spans x -1.1 to 1.1, y 0 to 1 and z 1.6 to 2.4. The cube at height
  // 1.2 starts at 1.1 and so clears it. The ray runs from z 2 down to z 1: a cube centred at z 1.2
  // has its near face at 1.3, 0.7 along and hit, while one at z 0.5 begins at 0.6, 1.4 along and
  // out of reach.
  const Case cases[] = {
      {"nothing there", {0, 5, 20}, "Obstacle", true},
      {"in a top corner of the box", {1.0f, 0.9f, 2.3f}, "Obstacle", false},
      {"in the box, on a layer it ignores", {0, 0.5f, 2}, "Default", true},
      {"just above the box", {0, 1.2f, 2}, "Obstacle", true},
      {"0.8 along the ray, outside the box", {0, 0.5f, 1.2f}, "Obstacle", false},
      {"1.5 along the ray", {0, 0.5f, 0.5f}, "Obstacle", true},
      {"0.8 along the ray, on a layer the ray ignores", {0, 0.5f, 1.2f}, "Building", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index comes from the case's address in the array. Ten units between cases keep one
    // case's obstacle and building out of the next one's box, which is only 2.2 wide.
    const glm::vec3 at = At(10.0f * static_cast<float>(&c - cases), 0, 0);
    BuildingSpawner& spawner = Builder(at);
    spawner.SetEnabled(false);  // makes no difference to an attempt
    Block("Obstacle", at + c.obstacle, glm::vec3(0.2f), c.layer);
    const int before = Standing();
    const int sounds = Playing(AudioDataType::Build);
    spawned.clear();

    EXPECT_EQ(spawner.TrySpawnBuilding(), c.placed);
    PlaceChecker& marker = *spawner.Checker();
    EXPECT_TRUE(Near(marker.transform().position(), at + glm::vec3(0, 0.5f, 2))) << "it stands on the tested point";
    EXPECT_TRUE(Near(marker.LastRay().origin, at + glm::vec3(0, 0.5f, 2)));
    EXPECT_TRUE(Near(marker.LastRay().direction, glm::vec3(0, 0, -1))) << "backwards from the origin";
    EXPECT_EQ(Standing(), before + (c.placed ? 1 : 0));
    EXPECT_EQ(Playing(AudioDataType::Build), sounds + (c.placed ? 1 : 0));
    EXPECT_EQ(spawned.size(), c.placed ? 1u : 0u);
    EXPECT_EQ(marker.IsShowing(), !c.placed) << "a refusal shows the spot";
    if (c.placed) {
      EXPECT_TRUE(Near(spawned.front()->transform().position(), at + glm::vec3(0, 0, 2)));
    }
    // Only a placed building starts the lock; after a refusal the builder can walk on.
    EXPECT_EQ(Legs(spawner).enabled(), !c.placed);
    // Outlasts the 0.5 s build time, so the lock has run out before the next builder appears.
    Seconds(0.6f);
  }
}

TEST_F(BuildingSpawnerTest, ABuilderKilledWhileItsBuildingRisesStaysFrozen) {
  BuildingSpawner& spawner = Builder(At(0, 0, 0));
  auto& receiver = spawner.gameObject().AddComponent<SurvivorDamageReceiver>();
  ASSERT_TRUE(spawner.TrySpawnBuilding());
  ASSERT_FALSE(Legs(spawner).enabled());
  // The flag is set while the lock is holding the legs, and the second that follows is twice the
  // lock's length, so its end surely falls within the wait.
  receiver.SetIsDead(true);
  Seconds(1.0f);
  EXPECT_FALSE(Legs(spawner).enabled()) << "the end of the lock does not get a dead survivor up";
}

TEST_F(BuildingSpawnerTest, AStandingBuildingRefusesTheNextOneUntilItIsBroken) {
  BuildingSpawner& spawner = Builder(At(0, 0, 0));
  ASSERT_TRUE(spawner.TrySpawnBuilding());
  EXPECT_FALSE(spawner.TrySpawnBuilding()) << "its collider is on a checked layer";
  EXPECT_EQ(spawned.size(), 1u);
  OtherAttack bot;
  spawned.front()->DamageReceiver()->ApplyDamage(&bot);
  // No frame passes between the blow and this attempt, so a broken building has to free its place
  // at once.
  EXPECT_TRUE(spawner.TrySpawnBuilding());
  EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(BuildingSpawnerTest, ARefusedSpotStaysMarkedForASecondAndEachAttemptStartsHidden) {
  BuildingSpawner& spawner = Builder(At(0, 0, 0));
  PlaceChecker& marker = *spawner.Checker();
  EXPECT_EQ(marker.transform().parent(), nullptr) << "a free object in the world";
  // The builder turns towards what it builds, but the marker hangs on no parent and keeps the
  // world's axes.
  EXPECT_EQ(marker.transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(marker.IsShowing());
  engine::GameObject& obstacle = Block("Obstacle", At(0, 0.5f, 2), glm::vec3(0.2f), "Obstacle");

  ASSERT_FALSE(spawner.TrySpawnBuilding());
  Seconds(0.6f);
  EXPECT_TRUE(marker.IsShowing());
  // With the first refusal at 0 s and this one at 0.6 s, the check at 1.2 s lies past the first
  // hide, due at 1.0, and before the second, due at 1.6. The check at 1.7 s finds the marker gone.
  ASSERT_FALSE(spawner.TrySpawnBuilding());  // hides, tests, shows again for a new second
  Seconds(0.6f);
  EXPECT_TRUE(marker.IsShowing()) << "the first hide was called off";
  Seconds(0.5f);
  EXPECT_FALSE(marker.IsShowing());

  ASSERT_FALSE(spawner.TrySpawnBuilding());
  EXPECT_TRUE(marker.IsShowing());
  obstacle.SetActive(false);
  EXPECT_TRUE(spawner.TrySpawnBuilding());
  EXPECT_FALSE(marker.IsShowing()) << "a placed building hides the marker at once";
  // Runs past the second that the last refusal had started, to show that nothing left over from it
  // turns the marker on again.
  Seconds(1.2f);
  EXPECT_FALSE(marker.IsShowing());
}

TEST_F(BuildingSpawnerTest, TheBuilderIsHeldFacingTheBuildingForItsBuildTimeAndANewOneRestartsTheHold) {
  BuildingSpawner& spawner = Builder(At(0, 0, 0), -0.5f);
  MoveAlongInput& legs = Legs(spawner);
  ASSERT_TRUE(spawner.TrySpawnBuilding());
  EXPECT_FALSE(legs.enabled());
  EXPECT_TRUE(Lock(spawner).IsLocked());
  // The place point is half a unit lower and two ahead of the builder, so the hold has to pitch it
  // down and not merely turn it.
  const glm::vec3 toBuilding = glm::normalize(glm::vec3(0, -0.5f, 2));
  EXPECT_LT(glm::distance(spawner.transform().forward(), toBuilding), 1e-4f) << "tilted down towards it";

  // The two waits add up to 0.45 s and 0.55 s, on either side of the 0.5 s build time.
  Seconds(0.45f);
  EXPECT_FALSE(legs.enabled());
  Seconds(0.1f);
  EXPECT_TRUE(legs.enabled()) << "free again once the 0.5 s are over";
  EXPECT_FALSE(Lock(spawner).IsLocked());

  ASSERT_FALSE(spawner.TrySpawnBuilding()) << "the new wall stands in the box";
  // Moving the builder away from its last wall gives the box a free spot, so a second building can
  // start without breaking the first.
  spawner.transform().SetPosition(At(5, 0, 0));
  ASSERT_TRUE(spawner.TrySpawnBuilding());
  Seconds(0.3f);
  spawner.transform().SetPosition(At(10, 0, 0));
  ASSERT_TRUE(spawner.TrySpawnBuilding());
  // This is 0.6 s after the second building, whose own lock would be over by now, but only 0.3 s
  // after the third. The last wait brings it to 0.55 s, past the renewed hold.
  Seconds(0.3f);
  EXPECT_FALSE(legs.enabled()) << "the countdown started again";
  Seconds(0.25f);
  EXPECT_TRUE(legs.enabled());
}

}  // namespace
}  // namespace stonewall::testing
