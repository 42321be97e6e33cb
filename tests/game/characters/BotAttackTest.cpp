#include <gtest/gtest.h>

#include <vector>

#include "game/building/Building.h"
#include "game/building/BuildingDamageReceiver.h"
#include "game/characters/AttackRange.h"
#include "game/characters/BotAttack.h"
#include "game/characters/BotFollow.h"
#include "game/characters/KillerBot.h"
#include "game/support/ArenaFixture.h"

namespace stonewall::testing {
namespace {

// A killer bot as its template wires one, without the agent (it stands where it is
// put): a trigger sphere of radius 3 on the "DamageReceiver" layer feeding its range,
// the swing and chase off until activation, a test-kit skin whose weapon tip is 1
// unit ahead (hit radius 0.8).
class BotAttackTest : public ArenaTest {
 protected:
  KillerBot& Killer(const glm::vec3& position, float cooldown = 2.0f) {
    nlohmann::json document = nlohmann::json::parse(R"({
      "name": "KillerBot",
      "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": true}},
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 3}},
        {"type": "LayerTrigger"},
        {"type": "AttackRange", "fields": {"Trigger": "."}},
        {"type": "BotFollow", "enabled": false},
        {"type": "BotAttack", "enabled": false, "fields": {"BotFollow": ".", "_attackRange": ".", "Cooldown": 2}},
        {"type": "KillerBot", "fields": {"_attack": ".", "_attackRange": ".", "_follow": "."}}
      ]
    })");
    document["components"][2]["fields"]["layers"] = Mask({"DamageReceiver"});
    document["components"][5]["fields"]["Cooldown"] = cooldown;
    engine::GameObject& object = Spawn(document, position);
    object.GetComponent<BotAttack>()->Initialize(fx(), audio(), WearSkin(object.transform(), "Killer"));
    return *object.GetComponent<KillerBot>();
  }

  // Frames until the bot starts a swing (or the limit); how many it took.
  int FramesUntilSwing(BotAttack& attack, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (attack.IsAttack) return frame;
    }
    return -1;
  }
};

TEST_F(BotAttackTest, TurnsToTheSurvivorOverABuildingAndItsBlowKillsIt) {
  DeathWatch deaths;
  KillerBot& killer = Killer(At(0, 0, 0));
  Building& building = factory().CreateBuilding(At(1.5f, 0, 0));
  SurvivorDamageReceiver& survivor = Survivor(At(-1, 0, 0));
  Frames(3);
  BotAttack& attack = *killer.Attack();
  EXPECT_FALSE(attack.IsAttack) << "inactive bots do not swing";

  killer.Activate();
  ASSERT_EQ(FramesUntilSwing(attack, 3), 1) << "with the cooldown at 0 it swings at once";
  EXPECT_NEAR(killer.transform().forward().x, -1.0f, 1e-3f) << "facing the survivor, not the building";

  Seconds(0.6f);
  EXPECT_TRUE(survivor.IsDead());
  EXPECT_FALSE(building.DamageReceiver()->IsDead()) << "out of the weapon's sphere";
  EXPECT_EQ(deaths.dead, (std::vector<IDamageReceiver*>{&survivor}));
  EXPECT_FALSE(attack.IsAttack) << "the swing is over";
}

TEST_F(BotAttackTest, ASwingRunningWhenTheMatchEndsLandsOnNobody) {
  KillerBot& killer = Killer(At(0, 0, 0));
  SurvivorDamageReceiver& survivor = Survivor(At(-1, 0, 0));
  Frames(3);
  killer.Activate();
  ASSERT_EQ(FramesUntilSwing(*killer.Attack(), 3), 1);
  killer.Deactivate();  // the match ends before the blow
  Seconds(0.6f);
  EXPECT_FALSE(survivor.IsDead());
}

TEST_F(BotAttackTest, CooldownCountsFromTheStartOfEachSwing) {
  struct Case {
    float cooldown;
    int framesBetween;  // from one swing's start to the next
  };
  // Both longer than the swing (0.5 s), so the cooldown alone decides.
  const Case cases[] = {{2.0f, 120}, {1.0f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cooldown);
    const glm::vec3 centre = At(static_cast<float>(&c - cases) * 15.0f, 0, 0);
    KillerBot& killer = Killer(centre, c.cooldown);
    // In the range, out of the weapon's reach: it survives every blow.
    Survivor(centre + glm::vec3(0, 0, 2.5f));
    Frames(3);
    BotAttack& attack = *killer.Attack();
    killer.Activate();
    ASSERT_EQ(FramesUntilSwing(attack, 3), 1);
    for (int swing = 0; swing < 2; ++swing) {
      int frame = 0;
      while (attack.IsAttack && frame < 200) {
        Frames(1);
        ++frame;
      }
      const int next = FramesUntilSwing(attack, 300);
      ASSERT_GT(next, 0);
      EXPECT_NEAR(frame + next, c.framesBetween, 1) << "swing " << swing;
    }
  }
}

TEST_F(BotAttackTest, DeactivationStopsSwingsAndActivationSwitchesTheParts) {
  KillerBot& killer = Killer(At(0, 0, 0));
  Frames(2);
  auto* range = killer.gameObject().GetComponent<AttackRange>();
  auto* follow = killer.gameObject().GetComponent<BotFollow>();
  BotAttack& attack = *killer.Attack();
  killer.Activate();
  EXPECT_TRUE(range->enabled() && follow->enabled() && attack.enabled());
  killer.Deactivate();
  EXPECT_FALSE(range->enabled() || follow->enabled() || attack.enabled());

  SurvivorDamageReceiver& survivor = Survivor(At(-1, 0, 0));
  Seconds(1.0f);
  EXPECT_FALSE(attack.IsAttack);
  EXPECT_FALSE(survivor.IsDead());
}

}  // namespace
}  // namespace stonewall::testing
