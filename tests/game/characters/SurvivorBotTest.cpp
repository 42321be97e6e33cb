/*
 * Follows a survivor bot from activation to death inside the arena scene. The helper builds the
 * bot from a JSON template with its parts switched off and hands it the fixture's services. The
 * tests then switch it on or off, or strike its damage receiver, and read the outcome from its
 * sibling components and its badge. Time moves only when a test asks for frames or seconds, so
 * anything animated needs a wait before it is checked.
 */
#include <gtest/gtest.h>

#include "game/building/BuildingSpawner.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/BotRandomPoint.h"
#include "game/characters/BotRandomSpawnBuilding.h"
#include "game/characters/MoveAlongAgent.h"
#include "game/characters/SurvivorBot.h"
#include "game/data/MPDataProvider.h"
#include "game/data/SkinDataProvider.h"
#include "game/match/MPMember.h"
#include "game/support/ArenaFixture.h"

namespace stonewall::testing {
namespace {

// A survivor bot wired as its template is, without an agent (so that it stands where
// it is put): its receiver on the "DamageReceiver" layer, the wandering and building
// off until activation, a badge whose container is "Badge".
class SurvivorBotTest : public ArenaTest {
 protected:
  // In the template a "." points a field at the bot's own object and a plain name points it at a
  // child, so renaming "Skin", "PlacePoint" or "Badge" means changing the fields that refer to
  // them too.
  SurvivorBot& Bot(const glm::vec3& position) {
    engine::GameObject& object = Spawn(nlohmann::json::parse(R"({
      "name": "SurvivorBot", "layer": "DamageReceiver",
      "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true, "freezeRotation": true}},
        {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}},
        {"type": "SurvivorDamageReceiver", "fields": {"_priority": 2, "_bloodPS": "Prefabs/FX/Blood PS",
          "_rb": ".", "_collider": ".", "_skinTransform": "Skin", "_componentsToDisable": ["."]}},
        {"type": "MoveAlongAgent", "enabled": false},
        {"type": "BotRandomPoint", "enabled": false, "fields": {"Move": "."}},
        {"type": "BuildingSpawner", "fields": {"PlacePoint": "PlacePoint"}},
        {"type": "BotRandomSpawnBuilding", "enabled": false, "fields": {"BuildingSpawner": "."}},
        {"type": "MPMember", "fields": {"_container": "Badge"}},
        {"type": "SurvivorBot", "fields": {"_randomSpawnBuilding": ".", "_survivorDamageReceiver": ".",
          "_buildingSpawner": ".", "_move": ".", "_botRandomPoint": ".", "_skinResolver": "Skin",
          "_mpMember": ".", "_randomPoint": "."}}
      ],
      "children": [
        {"name": "Skin", "components": [{"type": "SkinResolver"}]},
        {"name": "PlacePoint", "transform": {"position": [0, 0, 2]}},
        {"name": "Badge"}
      ]
    })"), position);
    SurvivorBot& bot = *object.GetComponent<SurvivorBot>();
    const Services& s = Services::Container();
    bot.Initialize(factory(), wallet(), *s.Single<SkinDataProvider>(), fx(), ui(), *s.Single<MPDataProvider>(),
                   audio());
    return bot;
  }
};

TEST_F(SurvivorBotTest, InitializeWearsASurvivorSkinAndActivationSwitchesTheParts) {
  SurvivorBot& bot = Bot(At(0, 0, 0));
  ASSERT_NE(bot.Animator(), nullptr) << "a survivor skin with its animation driver";
  engine::GameObject& object = bot.gameObject();
  // The three parts have different types, so they are held through their common base and one loop
  // can check them all after each switch.
  engine::Behaviour* parts[] = {object.GetComponent<BotRandomSpawnBuilding>(), object.GetComponent<BotRandomPoint>(),
                                object.GetComponent<MoveAlongAgent>()};
  for (engine::Behaviour* part : parts) EXPECT_FALSE(part->enabled());
  bot.Activate();
  for (engine::Behaviour* part : parts) EXPECT_TRUE(part->enabled());
  bot.Deactivate();
  for (engine::Behaviour* part : parts) EXPECT_FALSE(part->enabled());
  // Switching off also leaves the animation's "Speed" at the driver's minimum.
  EXPECT_NEAR(bot.Animator()->Animator()->GetFloat("Speed"), AnimatorController::_minSpeed, 1e-6f);
  // Half a second passes before the look at the badge, so a hiding that Deactivate started a
  // little later would be noticed as well.
  Seconds(0.5f);
  EXPECT_TRUE(object.transform().Find("Badge")->gameObject().activeSelf()) << "the badge stays until death";
}

TEST_F(SurvivorBotTest, TheBadgeShrinksAwayWhenTheBotDies) {
  SurvivorBot& bot = Bot(At(0, 0, 0));
  bot.Activate();
  Frames(2);
  engine::GameObject& badge = bot.transform().Find("Badge")->gameObject();
  ASSERT_TRUE(badge.activeSelf());
  OtherAttack blow;
  bot.DamageReceiver()->ApplyDamage(&blow);
  // The badge goes inactive only when its shrinking is over, so the wait covers the whole scale
  // duration plus a margin of 0.1 s.
  Seconds(MPMember::ScaleDuration + 0.1f);
  EXPECT_FALSE(badge.activeSelf());
}

}  // namespace
}  // namespace stonewall::testing
