/*
 * Drives the player's killer and survivor through finger lifts and blows and checks what follows:
 * buildings, money, pop-ups, vibration, camera shake and swings. Most tests build a character from
 * JSON, initialise it with the arena's services, activate it and then raise the framework's
 * input-stop callback. The last takes the killer from the game's factory. Since lifts and blows
 * act at once, results are mostly read without running a frame.
 */
#include <gtest/gtest.h>

#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/building/Building.h"
#include "game/building/BuildingSpawner.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/Killer.h"
#include "game/characters/MoveAlongInput.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/Survivor.h"
#include "game/data/SkinDataProvider.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/building/MoneyEarnedFX.h"
#include "game/support/ArenaFixture.h"
#include "platform/core/Engine.h"
#include "platform/camera/CameraNoise.h"
#include "platform/input/Haptics.h"

namespace stonewall::testing {
namespace {

// Raises the callback directly, with no touch or joystick involved, so its listeners run before
// this returns.
void LiftFinger() { korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnInputStop); }

// The player's characters wired as their templates are, without a body to move (so
// that tests place them by hand) and with walking off until activation.
class PlayerCharactersTest : public ArenaTest {
 protected:
  // The impulse count is shared by the whole process, so it starts from zero for each test.
  PlayerCharactersTest() { engine::Haptics::ResetImpulseCount(); }

  // The killer is placed before it is initialised, so the spot given here is the one its first
  // swing is measured from.
  Killer& KillerAt(const glm::vec3& position) {
    engine::GameObject& object = Spawn(nlohmann::json::parse(R"({
      "name": "PlayerKiller",
      "components": [
        {"type": "MoveAlongInput", "enabled": false, "fields": {"Speed": 4}},
        {"type": "PlayerAttack", "enabled": false, "fields": {"MoveAlongInput": "."}},
        {"type": "Killer", "fields": {"Move": ".", "SkinResolver": "Skin", "Attack": "."}}
      ],
      "children": [{"name": "Skin", "components": [{"type": "SkinResolver"}]}]
    })"), position);
    Killer& killer = *object.GetComponent<Killer>();
    killer.Initialize(nullptr, fx(), *Services::Container().Single<SkinDataProvider>(), audio());
    return killer;
  }

  // The place point, the checker's origin and its marker all lie two units ahead on Z. The tests
  // put the rock and expect the pop-up at that same offset.
  stonewall::Survivor& SurvivorAt(const glm::vec3& position) {
    nlohmann::json document = nlohmann::json::parse(R"({
      "name": "PlayerSurvivor", "layer": "DamageReceiver",
      "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true, "freezeRotation": true}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
        {"type": "SurvivorDamageReceiver", "fields": {"_priority": 1, "_bloodPS": "Prefabs/FX/Blood PS",
          "_rb": ".", "_collider": ".", "_skinTransform": "Skin", "_componentsToDisable": ["."]}},
        {"type": "MoveAlongInput", "enabled": false, "fields": {"Speed": 4}},
        {"type": "BuildingSpawner", "enabled": false, "fields": {"PlacePoint": "PlacePoint", "Checker": "Marker"}},
        {"type": "Survivor", "fields": {"SurvivorDamageReceiver": ".", "Move": ".", "BuildingSpawner": ".",
          "_skinResolver": "Skin", "_playerCanvas": "Canvas"}}
      ],
      "children": [
        {"name": "Skin", "components": [{"type": "SkinResolver"}]},
        {"name": "PlacePoint", "transform": {"position": [0, 0, 2]}},
        {"name": "Origin", "transform": {"position": [0, 0.5, 2]}},
        {"name": "Marker", "transform": {"position": [0, 0.5, 2], "scale": [2.2, 1, 0.8]},
         "components": [
           {"type": "MeshRenderer", "enabled": false},
           {"type": "PlaceChecker", "fields": {"origin": "Origin", "CheckerRenderer": "Marker"}}
         ]},
        {"name": "Canvas"}
      ]
    })");
    // The layer mask is worked out from layer names at run time, so it is filled in after parsing.
    // The indices pick "Marker", the fourth child, and PlaceChecker, its second component;
    // reordering the JSON above means changing them too.
    document["children"][3]["components"][1]["fields"]["CheckLayers"] = Mask({"Obstacle"});
    stonewall::Survivor& survivor = *Spawn(document, position).GetComponent<stonewall::Survivor>();
    const Services& s = Services::Container();
    survivor.Initialize(*s.Single<LevelInfoProvider>(), factory(), wallet(), *s.Single<SkinDataProvider>(), fx(),
                        ui(), audio());
    return survivor;
  }

  // Money pop-ups now showing, with their positions.
  std::vector<glm::vec3> Popups() const {
    // Inactive pop-ups are left out, as one can exist without being shown.
    std::vector<glm::vec3> positions;
    for (MoneyEarnedFX* popup : Live<MoneyEarnedFX>()) {
      if (popup->gameObject().activeInHierarchy()) positions.push_back(popup->transform().position());
    }
    return positions;
  }
};

TEST_F(PlayerCharactersTest, SurvivorBuildsOnFingerLiftOnlyWhereThereIsRoom) {
  struct Case {
    const char* name;
    bool blocked;
    int buildings;
    int money;
  };
  const Case cases[] = {{"a free place", false, 1, stonewall::Survivor::BuildingReward},
                        {"a blocked place", true, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The index of the case sets its place: the first stands at X 0 and the second at X 15, so a
    // building left by one does not block the next.
    const glm::vec3 centre = At(static_cast<float>(&c - cases) * 15.0f, 0, 0);
    // The rock sits at the checker's origin, half a unit up and two units ahead.
    if (c.blocked) Block("Rock", centre + glm::vec3(0, 0.5f, 2), {0.5f, 0.5f, 0.5f}, "Obstacle");
    stonewall::Survivor& survivor = SurvivorAt(centre);
    Frames(1);
    int spawned = 0;
    survivor.BuildingSpawner->OnBuildingSpawned.Subscribe(engine::Handler<Building&>([&](Building&) { ++spawned; }));
    // Money, impulses and pop-ups carry over from one case to the next, so each is compared with
    // its value before the lift.
    const int moneyBefore = wallet().Money();
    const int impulsesBefore = engine::Haptics::ImpulseCount();
    const size_t popupsBefore = Popups().size();

    // The place is free in the first case, so a building here could come just from listening too
    // early.
    LiftFinger();
    EXPECT_EQ(spawned, 0) << "not listening before activation";

    survivor.Activate();
    EXPECT_TRUE(survivor.Move->enabled());
    EXPECT_TRUE(survivor.BuildingSpawner->enabled());
    LiftFinger();
    EXPECT_EQ(spawned, c.buildings);
    EXPECT_EQ(wallet().Money() - moneyBefore, c.money);
    // One impulse for each building; a refused place must not buzz.
    EXPECT_EQ(engine::Haptics::ImpulseCount() - impulsesBefore, c.buildings);
    const std::vector<glm::vec3> popups = Popups();
    ASSERT_EQ(popups.size() - popupsBefore, static_cast<size_t>(c.buildings));
    if (c.buildings == 1) {
      // The survivor is not turned, so its place point is simply two units along Z from the
      // centre.
      const glm::vec3 expected = centre + glm::vec3(0, stonewall::Survivor::RewardPopupHeight, 2);
      bool found = false;
      for (const glm::vec3& p : popups) found = found || glm::distance(p, expected) < 1e-3f;
      EXPECT_TRUE(found) << "the pop-up stands 2.5 units above the place point";
    }
    // A destroyed survivor stops listening, so the next case's lifts are its own.
    engine::Destroy(&survivor.gameObject());
    // Gives the destruction a frame to take effect before the next lift.
    Frames(1);
    const int moneyAfterDestroy = wallet().Money();
    LiftFinger();
    EXPECT_EQ(wallet().Money(), moneyAfterDestroy);
  }
}

TEST_F(PlayerCharactersTest, SurvivorDeathHidesThePlayersLabelsJoltsTheCameraAndBuzzesOnce) {
  // The level's own following camera and its shaker.
  engine::CameraNoise* noise = nullptr;
  // The camera noise is picked by the name of its object, as the level may hold others.
  for (engine::CameraNoise* candidate : Live<engine::CameraNoise>()) {
    if (candidate->gameObject().name() == "Follow VCam") noise = candidate;
  }
  ASSERT_NE(noise, nullptr);
  stonewall::Survivor& survivor = SurvivorAt(At(0, 0, 0));
  survivor.Activate();
  engine::GameObject& canvas = survivor.transform().Find("Canvas")->gameObject();
  ASSERT_TRUE(canvas.activeSelf());
  const int buzzes = engine::Haptics::ImpulseCount();
  OtherAttack blow;
  survivor.SurvivorDamageReceiver->ApplyDamage(&blow);
  // The second blow lands on a survivor already dead. It must not buzz again, so the count below
  // stays at 1.
  survivor.SurvivorDamageReceiver->ApplyDamage(&blow);
  EXPECT_FALSE(canvas.activeSelf());
  // Read before a frame runs, while the jolt is still at its start. Half a second later it must be
  // exactly zero, not just small.
  EXPECT_GT(noise->amplitudeGain, 1.0f) << "a kill's jolt";
  EXPECT_EQ(engine::Haptics::ImpulseCount() - buzzes, 1);
  Seconds(0.5f);
  EXPECT_EQ(noise->amplitudeGain, 0.0f) << "settled";
}

TEST_F(PlayerCharactersTest, KillerSwingsOnFingerLiftOnlyAfterWalkingAwayFromTheLastSwing) {
  Killer& killer = KillerAt(At(0, 0, 0));
  ASSERT_NE(killer.Animator(), nullptr) << "a killer skin with its animation driver";
  EXPECT_TRUE(killer.Animator()->SpeedAlongInput);
  PlayerAttack& attack = *killer.Attack;
  EXPECT_FALSE(killer.Move->enabled());
  EXPECT_FALSE(attack.enabled());

  // Two units is far enough for a swing, so the refusal can be due only to the missing activation.
  killer.transform().SetPosition(At(2, 0, 0));
  LiftFinger();
  EXPECT_FALSE(attack.IsAttack()) << "not listening before activation";

  killer.Activate();
  EXPECT_TRUE(killer.Move->enabled());
  EXPECT_TRUE(killer.Animator()->enabled());
  EXPECT_TRUE(attack.enabled());

  killer.transform().SetPosition(At(0, 0, 0.5f));
  LiftFinger();
  EXPECT_FALSE(attack.IsAttack()) << "half a unit from the spawn point is not enough";

  // Exactly on the limit, so the distance test has to accept equality.
  killer.transform().SetPosition(At(0, 0, 1));
  LiftFinger();
  EXPECT_TRUE(attack.IsAttack()) << "one unit is enough";
  // Walking is held back for the length of the swing and given back by EndAttackEvent.
  EXPECT_FALSE(killer.Move->IsMovingAllowed());
  EXPECT_EQ(attack.LastAttackPosition(), At(0, 0, 1));

  // Two units from where the swing began, so distance would allow another and the swing in
  // progress is what prevents it.
  killer.transform().SetPosition(At(0, 0, 3));
  LiftFinger();
  EXPECT_EQ(attack.LastAttackPosition(), At(0, 0, 1)) << "a lift during a swing is ignored";

  // Called by hand in place of the animation event, so the swing ends at a known point in the
  // test.
  attack.EndAttackEvent();
  EXPECT_TRUE(killer.Move->IsMovingAllowed());
  // This is 1.5 units from the spawn point but 0.5 from the last swing at Z 1. The refusal shows
  // that the distance is now measured from the swing.
  killer.transform().SetPosition(At(0, 0, 1.5f));
  LiftFinger();
  EXPECT_FALSE(attack.IsAttack()) << "too close to the last swing";
}

TEST_F(PlayerCharactersTest, FactoryMakesThePlayersKillerStillUntilActivation) {
  Killer& killer = factory().CreateKillerPlayer(At(0, 0, 0), nullptr);
  EXPECT_EQ(killer.transform().position(), At(0, 0, 0));
  ASSERT_NE(killer.Animator(), nullptr) << "the player's killer skin is on";
  EXPECT_TRUE(killer.Animator()->SpeedAlongInput);
  EXPECT_FALSE(killer.Move->enabled());
  EXPECT_FALSE(killer.Attack->enabled());
  // The spawn point stands in for a last swing, so the first one also needs a walk.
  EXPECT_EQ(killer.Attack->LastAttackPosition(), At(0, 0, 0));
  killer.Activate();
  EXPECT_TRUE(killer.Move->enabled());
  EXPECT_TRUE(killer.Attack->enabled());
}

}  // namespace
}  // namespace stonewall::testing
