/*
 * Follows a building from its creation by the factory, through its rise and the hit that breaks
 * it, to its reuse from the pool. The tests hit it through its damage receiver and read the
 * effects elsewhere: the wallet, the popups, the debris, the sound, the death announcement and the
 * navigation mesh. Reuse is the recurring concern, since a building that comes back must look and
 * act like a new one, and must not survive a pool reset or a level change. Some checks follow a
 * hit with no frame between, so those effects have to happen within the call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/access/KorvaFW.h"
#include "framework/debug/DebugSystem.h"
#include "game/building/Building.h"
#include "game/building/BuildingDamageReceiver.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/building/ParticleSystemLifetime.h"
#include "game/support/ArenaFixture.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace stonewall::testing {
namespace {

class BuildingTest : public ArenaTest {
 protected:
  // The rise is played on the visual's scale, so the tests read it there and not on the building's
  // own transform.
  static glm::vec3 VisualScale(const Building& building) { return building.Visual()->localScale(); }
  // Matches by name as well as by place, because other effects carry the same lifetime component.
  // The small tolerance allows for rounding in world positions.
  int SmokesAt(const glm::vec3& point) const {
    int count = 0;
    for (ParticleSystemLifetime* smoke : Live<ParticleSystemLifetime>()) {
      if (smoke->gameObject().name() == "Smoke PS" && glm::distance(smoke->transform().position(), point) < 1e-4f) {
        ++count;
      }
    }
    return count;
  }
};

TEST_F(BuildingTest, ANewBuildingRisesOutOfTheGroundWithSmokeAtItsPlace) {
  const glm::vec3 place = At(0, 0, 0);
  Building& building = factory().CreateBuilding(place);
  ASSERT_NE(building.DamageReceiver(), nullptr);
  EXPECT_TRUE(building.gameObject().activeInHierarchy());
  EXPECT_FALSE(building.DamageReceiver()->IsDead());
  EXPECT_EQ(building.transform().position(), place);
  EXPECT_EQ(building.transform().rotation(), glm::quat(1, 0, 0, 0)) << "the template's rotation";
  EXPECT_EQ(VisualScale(building), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(building.BuildTime(), 0.5f);
  EXPECT_EQ(building.DamageReceiver()->Priority(), 1);
  EXPECT_EQ(building.DamageReceiver()->Transform().gameObject().layer(), Layer("DamageReceiver"));
  EXPECT_EQ(building.gameObject().layer(), Layer("Building"));
  auto* obstacle = building.gameObject().GetComponent<engine::NavMeshObstacle>();
  ASSERT_NE(obstacle, nullptr);
  EXPECT_TRUE(obstacle->isActiveAndEnabled());
  EXPECT_EQ(SmokesAt(place), 0) << "the smoke waits for the end of the frame";

  Frames(1);
  EXPECT_EQ(SmokesAt(building.Visual()->position()), 1);
  float tallest = 0.0f;
  // The end scale alone could not tell an overshoot from a plain rise, so the loop keeps the
  // greatest height seen on the way. The forty frames also have to cover the whole rise, as the
  // scale is compared exactly after them.
  for (int frame = 0; frame < 40; ++frame) {
    tallest = std::max(tallest, VisualScale(building).y);
    Frames(1);
  }
  EXPECT_GT(tallest, 1.0f) << "back-out overshoots before it settles";
  EXPECT_EQ(VisualScale(building), glm::vec3(1.0f));
}

TEST_F(BuildingTest, OneHitBreaksItPaysOnlyThePlayersKillerAndSendsItBackToThePool) {
  struct Case {
    const char* name;
    bool byPlayer;
  };
  for (const Case c : {Case{"the player's killer", true}, Case{"a killer bot", false}}) {
    SCOPED_TRACE(c.name);
    const glm::vec3 place = At(c.byPlayer ? 0.0f : 10.0f, 0, 0);
    Building& building = factory().CreateBuilding(place);
    BuildingDamageReceiver& receiver = *building.DamageReceiver();
    Frames(40);
    PlayerAttack& player = PlayerKiller(place + glm::vec3(0, 1, -5));
    OtherAttack bot;
    // The starting values are read after the building and the killer exist, so the differences
    // below come from the hit alone.
    const int money = wallet().Money();
    const int earned = wallet().MoneyAtCurrentSession();
    const std::size_t popups = Live<MoneyEarnedFX>().size();
    const int debris = CountNamed("Building Debris PS");
    DeathWatch bus;

    // The two attacks are different types, so one arm is cast to their common interface to give
    // the conditional a single type.
    receiver.ApplyDamage(c.byPlayer ? static_cast<IAttack*>(&player) : &bot);
    const int reward = c.byPlayer ? 5 : 0;
    EXPECT_EQ(wallet().Money(), money + reward);
    EXPECT_EQ(wallet().MoneyAtCurrentSession(), earned + reward);
    const std::vector<MoneyEarnedFX*> shown = Live<MoneyEarnedFX>();
    ASSERT_EQ(shown.size(), popups + (c.byPlayer ? 1 : 0));
    if (c.byPlayer) {
      // Takes the last entry as the new popup, which relies on the list putting it there; older
      // popups may still be showing from elsewhere.
      MoneyEarnedFX* popup = shown.back();
      EXPECT_EQ(popup->transform().position(), receiver.Transform().position() + glm::vec3(0, 1.5f, 0));
      EXPECT_EQ(popup->gameObject().GetComponentInChildren<engine::Text>()->text, "+5");
    }
    EXPECT_EQ(CountNamed("Building Debris PS"), debris + 1);
    EXPECT_EQ(bus.dead, (std::vector<IDamageReceiver*>{&receiver}));
    EXPECT_EQ(bus.activeWhenRaised, (std::vector<bool>{true})) << "announced before it goes back to the pool";
    EXPECT_FALSE(building.gameObject().activeSelf());
    EXPECT_FALSE(building.gameObject().GetComponent<engine::NavMeshObstacle>()->isCarving());

    // The next draw need not give this very building, as others may be waiting too. The helper
    // therefore gets the draw as a function, and the test checks that the broken building does
    // turn up.
    Building* waited = DrawUntilReturned(building, kPoolDraws,
                                         [&] { return &factory().CreateBuilding(place + glm::vec3(0, 0, 3)); });
    ASSERT_EQ(waited, &building) << "the broken building waited in the pool";
    Building& again = *waited;
    // Reuse has to undo what breaking did: the dead flag is cleared, the visual is back at zero
    // for a new rise and the obstacle carves the mesh again.
    EXPECT_FALSE(again.DamageReceiver()->IsDead());
    EXPECT_EQ(VisualScale(again), glm::vec3(0.0f));
    EXPECT_TRUE(again.gameObject().GetComponent<engine::NavMeshObstacle>()->isCarving());
  }
}

// A building that breaks in view crashes down audibly, once; one off the screen
// (or with no camera to see it) breaks in silence.
TEST_F(BuildingTest, ABuildingBreakingInViewIsHeardOnce) {
  const glm::vec3 seen = At(0, 0, 0);
  // With the level's cameras off, only the one spawned below decides what counts as in view.
  for (engine::Camera* camera : Live<engine::Camera>()) camera->SetEnabled(false);  // the level's own
  engine::GameObject& camera = Spawn(nlohmann::json::parse(R"({"name": "Main Camera",
      "components": [{"type": "Camera", "fields": {"fieldOfView": 40}}]})"), seen + glm::vec3(0, 12, -12));
  // Pitched down by 45 degrees, the camera looks along (0, -1, 1), and from 12 up and 12 back that
  // line meets the ground at the first case's place. The place 30 back lies (0, -12, -18) from the
  // camera, which against that direction gives 12 - 18 = -6, so it is behind.
  camera.transform().SetRotation(glm::quat(glm::radians(glm::vec3(45.0f, 0.0f, 0.0f))));
  Frames(1);
  struct Case {
    const char* name;
    glm::vec3 place;
    int heard;
  };
  const Case cases[] = {{"in view", seen, 1}, {"far off screen", At(60, 0, 0), 0}, {"behind the camera", At(0, 0, -30), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Building& building = factory().CreateBuilding(c.place);
    Frames(40);
    OtherAttack bot;
    const int before = Playing(AudioDataType::BuildingDamage);
    building.DamageReceiver()->ApplyDamage(&bot);
    // The second blow lands on a building that is already broken and must not add another sound to
    // the count.
    building.DamageReceiver()->ApplyDamage(&bot);
    EXPECT_EQ(Playing(AudioDataType::BuildingDamage) - before, c.heard);
    Frames(80);  // the crash is over before the next case
  }
}

TEST_F(BuildingTest, TwoHitsInOneFrameReturnItOnceAndAHitWhileRisingBreaksItAllTheSame) {
  Building& first = factory().CreateBuilding(At(0, 0, 0));
  // Five frames stop the rise part of the way; the two assertions after it make sure the hit does
  // land in the middle.
  Frames(5);
  ASSERT_GT(VisualScale(first).y, 0.0f);
  ASSERT_LT(VisualScale(first).y, 1.0f) << "still rising";
  PlayerAttack& player = PlayerKiller(At(0, 1, -5));
  const int money = wallet().Money();
  DeathWatch bus;
  first.DamageReceiver()->ApplyDamage(&player);
  // No frame runs between the blows, so the first one alone has to make the building deaf to the
  // second, or it would pay twice and enter the pool twice.
  first.DamageReceiver()->ApplyDamage(&player);
  EXPECT_EQ(wallet().Money(), money + 5);
  EXPECT_EQ(bus.dead.size(), 1u);

  Building* waited = DrawUntilReturned(first, kPoolDraws, [&] { return &factory().CreateBuilding(At(5, 0, 0)); });
  ASSERT_EQ(waited, &first);
  Building& reused = *waited;
  // Had the building been returned twice, this draw could hand out the object that is already in
  // use as the reused one.
  Building& fresh = factory().CreateBuilding(At(10, 0, 0));
  EXPECT_NE(&fresh, &first) << "the pool held the building once, not twice";
  EXPECT_EQ(VisualScale(reused), glm::vec3(0.0f));
  // The first rise was cut off while running. If it were still alive, it would drive the same
  // visual as the new one, so the test lets the new rise finish and checks that it settles at full
  // size.
  Frames(40);
  EXPECT_EQ(VisualScale(reused), glm::vec3(1.0f)) << "the earlier rise does not carry on";
}

// The building keeps its template's rotation whichever way its survivor faces, so
// it must shut a way from any side: corridors along the world's z and along its x,
// each in a scene of its own so the mesh covers nothing else, are closed by one
// building (carved grown by the agents' radius) until it is broken.
TEST_F(BuildingTest, AStandingBuildingBlocksTheWayOfBotsWhicheverWayItRunsUntilItIsBroken) {
  // The third corridor is the second with x and z swapped. The end points lie 5 from the middle on
  // a floor that reaches 6, so both stand on the mesh.
  const struct {
    const char* name;
    glm::vec3 size;
    glm::vec3 from, to;
  } corridors[] = {
      {"2.4 wide along z", {2.4f, 1.0f, 12.0f}, {0, 0, -5}, {0, 0, 5}},
      {"2.2 wide along z", {2.2f, 1.0f, 12.0f}, {0, 0, -5}, {0, 0, 5}},
      {"2.2 wide along x", {12.0f, 1.0f, 2.2f}, {-5, 0, 0}, {5, 0, 0}},
  };
  for (const auto& c : corridors) {
    SCOPED_TRACE(c.name);
    engine::Scene& corridor = game.engine().scenes().CreateScene(c.name);
    engine::GameObject& floor = engine::GameObject::Create("Floor", &corridor);
    // The floor is 1 thick and centred half a unit down, which puts its top at the height of the
    // path's end points and of the building.
    floor.transform().SetPosition(At(0, -0.5f, 0));
    floor.AddComponent<engine::NavMeshSource>().size = c.size;
    engine::NavMeshWorld& nav = engine::NavMeshWorld::Current();
    ASSERT_TRUE(nav.BuildFromScene(corridor)) << nav.lastError();
    // Asks for a new path at each call, so the same question can be put before, during and after
    // the building stands.
    auto status = [&] {
      engine::NavMeshPath path;
      engine::NavMesh::CalculatePath(At(c.from.x, c.from.y, c.from.z), At(c.to.x, c.to.y, c.to.z),
                                     engine::NavMesh::AllAreas, path);
      return path.status;
    };
    // The corridor has to be open to begin with, or a blocked path later would say nothing about
    // the building.
    ASSERT_EQ(status(), engine::NavMeshPathStatus::PathComplete);
    Building& building = factory().CreateBuilding(At(0, 0, 0));
    EXPECT_EQ(status(), engine::NavMeshPathStatus::PathPartial) << "the building fills the corridor";
    OtherAttack bot;
    building.DamageReceiver()->ApplyDamage(&bot);
    // Asked straight after the hit: the hole in the mesh has to close without waiting for a frame.
    EXPECT_EQ(status(), engine::NavMeshPathStatus::PathComplete);
    Frames(1);
  }
}

TEST_F(BuildingTest, ResettingThePoolsForgetsTheWaitingBuildings) {
  Building& waiting = factory().CreateBuilding(At(0, 0, 0));
  OtherAttack bot;
  waiting.DamageReceiver()->ApplyDamage(&bot);
  // The broken building is waiting in the pool at this point, so it would be a candidate for the
  // next draw if the reset did not drop it.
  factory().ResetPools();
  Building& next = factory().CreateBuilding(At(0, 0, 0));
  EXPECT_NE(&next, &waiting);
  EXPECT_FALSE(waiting.gameObject().activeSelf()) << "forgotten where it lies, not handed out";
}

TEST_F(BuildingTest, AfterALevelChangeTheFirstBuildingIsANewOneInTheNewLevel) {
  Building& old = factory().CreateBuilding(At(0, 0, 0));
  OtherAttack bot;
  old.DamageReceiver()->ApplyDamage(&bot);
  // Drawing the building again proves that it really waits in the pool, and the blow after it
  // sends it back, so the pool holds it when the level changes.
  ASSERT_EQ(DrawUntilReturned(old, kPoolDraws, [&] { return &factory().CreateBuilding(At(0, 0, 0)); }), &old);
  old.DamageReceiver()->ApplyDamage(&bot);
  // A plain pointer could not show that the object is gone, and a new object might even get the
  // same address; the reference turns false when its object is destroyed.
  engine::Ref<Building> oldRef(&old);

  korva::KorvaFW::DebugSystem()->NextLevel();
  Frames(3);
  ASSERT_EQ(game.scenesLoaded().back(), "Level 2");
  EXPECT_FALSE(oldRef) << "it went with the previous level";
  Building& fresh = factory().CreateBuilding(At(0, 0, 0));
  EXPECT_TRUE(fresh.gameObject().activeInHierarchy());
  EXPECT_EQ(fresh.gameObject().scene()->name(), "Level 2");
  EXPECT_EQ(VisualScale(fresh), glm::vec3(0.0f));
}

}  // namespace
}  // namespace stonewall::testing
