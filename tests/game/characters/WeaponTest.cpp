/*
 * Tests the killer's blow from the sphere cast at the blade's tip up to the swing that triggers
 * it. The first tests call the cast or the hit event directly and look at who died, how the camera
 * shakes and which effects appear. The later ones start a real swing and let the animation's
 * events deliver the blow and end it. Cases within one test share the scene, so each gets its own
 * spot 20 units from its neighbour or further, and counts of sounds are compared with those before
 * the blow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/input/JoystickInputManager.h"
#include "game/building/Crack.h"
#include "game/building/ParticleSystemLifetime.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/MoveAlongInput.h"
#include "game/building/Building.h"
#include "game/building/BuildingDamageReceiver.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/Weapon.h"
#include "game/effects/ScalePunch.h"
#include "game/flow/GameFactory.h"
#include "game/match/CameraShaker.h"
#include "platform/camera/CameraNoise.h"
#include "game/support/ArenaFixture.h"
#include "platform/anim/Animator.h"
#include "platform/input/Haptics.h"

namespace stonewall::testing {
namespace {

class WeaponTest : public ArenaTest {
 protected:
  // Live effects of that kind standing at the point.
  template <typename T>
  int EffectsAt(const glm::vec3& point, const char* name) const {
    int count = 0;
    for (T* effect : Live<T>()) {
      // Both the name and the place must match, because effects of earlier cases may still be
      // alive elsewhere in the scene. The tolerance absorbs rounding in the positions.
      if (effect->gameObject().name() == name && glm::distance(effect->transform().position(), point) < 1e-4f) ++count;
    }
    return count;
  }

  const glm::vec3 killerAt = At(0, 1, 0);  // the blade's tip is 1 unit in front, 1 above the ground
};

TEST_F(WeaponTest, ABlowHitsEveryReceiverInItsSphereButNoMoreThanThree) {
  struct Case {
    int inside;
    int expectedDead;
  };
  // Spots around the tip whose capsules reach into the 0.8 sphere.
  const glm::vec3 spots[] = {{0.5f, -1, 1}, {-0.5f, -1, 1}, {0, -1, 1.5f}, {0, -1, 0.5f}};
  // Three is the edge of the limit: with 3 inside all die, with 4 inside one is spared.
  const Case cases[] = {{0, 0}, {1, 1}, {3, 3}, {4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inside);
    // The number of survivors inside also spaces the cases, giving x offsets of 0, 20, 60 and 80.
    // Two cases with the same number would land on one spot.
    const glm::vec3 origin = killerAt + glm::vec3(20.0f * static_cast<float>(c.inside), 0, 0);
    PlayerAttack& killer = PlayerKiller(origin);
    std::vector<SurvivorDamageReceiver*> inside;
    for (int i = 0; i < c.inside; ++i) inside.push_back(&Survivor(origin + spots[i]));
    // Its upright axis is 1.8 to the side of the tip, which leaves 1.0 between that axis and the
    // edge of the 0.8 sphere.
    SurvivorDamageReceiver& beyond = Survivor(origin + glm::vec3(1.8f, -1, 1));
    // This one stands right at the tip, so its layer alone can spare it. In the case with nobody
    // inside it also shows that CastHit reports false for a body on another layer.
    SurvivorDamageReceiver& otherLayer = Survivor(origin + glm::vec3(0, -1, 1));
    otherLayer.gameObject().SetLayer(Layer("Character"));

    OtherAttack blow;
    Weapon& weapon = *killer.gameObject().GetComponentInChildren<Weapon>();
    EXPECT_EQ(weapon.CastHit(&blow), c.inside > 0);
    int dead = 0;
    // Only the number of dead is checked. Which three of four are hit is left open, since that
    // depends on the order in which the cast returns them.
    for (SurvivorDamageReceiver* survivor : inside) dead += survivor->IsDead() ? 1 : 0;
    EXPECT_EQ(dead, c.expectedDead);
    EXPECT_FALSE(beyond.IsDead());
    EXPECT_FALSE(otherLayer.IsDead()) << "only the \"DamageReceiver\" layer is hit";
  }
}

// What a blow did decides how hard the player's camera shakes: the ground
// lightly, a building harder, a survivor hardest and longest; each blow once.
TEST_F(WeaponTest, ThePlayersCameraShakesAsHardAsWhatTheBlowHit) {
  struct Case {
    const char* name;
    bool survivor;
    bool deadAlready;
    bool building;
    int kills;
    int breaks;
    float gain;      // the shaker's fields below
    float duration;  // seconds the shake lasts
  };
  // The strongest result wins instead of adding up: a kill together with a break gives 2.0 for 0.4
  // s, the same as a kill alone. A survivor who was dead before counts as no kill, so that blow
  // shakes like one on bare ground, 0.5 for 0.2 s.
  const Case cases[] = {
      {"the ground", false, false, false, 0, 0, 0.5f, 0.2f},
      {"a building", false, false, true, 0, 1, 1.25f, 0.2f},
      {"a survivor", true, false, false, 1, 0, 2.0f, 0.4f},
      {"a survivor and a building", true, false, true, 1, 1, 2.0f, 0.4f},
      {"a survivor dead already", true, true, false, 0, 0, 0.5f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer difference is the index of the case, which puts the origins at x offsets 0, 20,
    // 40, 60 and 80.
    const glm::vec3 origin = killerAt + glm::vec3(20.0f * static_cast<float>(&c - cases), 0, 0);
    // The gain starts at 0, so any later value comes from the shaker. Its numbers here are the
    // ones the table above expects and have to be changed together with it.
    engine::GameObject& rig = Spawn(nlohmann::json::parse(R"({
      "name": "Follow VCam",
      "components": [{"type": "VirtualCamera"}, {"type": "CameraNoise", "fields": {"amplitudeGain": 0}},
        {"type": "CameraShaker", "fields": {"_vcam": ".", "_duration": 0.2, "_intensity": 0.5,
          "_breakIntensity": 1.25, "_killIntensity": 2.0, "_killDuration": 0.4}}]})"), origin + glm::vec3(0, 10, -10));
    // Built by hand because this killer needs a real shaker and a ScalePunch on "Legs" to squash.
    // The template holds no Weapon; the one read after the blow arrives with the worn skin.
    engine::GameObject& killerObject = Spawn(nlohmann::json::parse(R"({
      "name": "Killer",
      "components": [{"type": "PlayerAttack", "fields": {"MoveAlongInput": "Legs", "_squash": "Legs"}}],
      "children": [{"name": "Legs", "components": [{"type": "MoveAlongInput", "fields": {"Speed": 4}},
                                                   {"type": "ScalePunch"}]}]
    })"), origin);
    PlayerAttack& killer = *killerObject.GetComponent<PlayerAttack>();
    auto& squash = *killerObject.GetComponentInChildren<ScalePunch>();
    killer.Initialize(rig.GetComponent<CameraShaker>(), fx(), audio(), WearSkin(killerObject.transform(), "Killer"));
    Frames(1);  // the shaker finds its camera's noise
    if (c.survivor) {
      SurvivorDamageReceiver& survivor = Survivor(origin + glm::vec3(0.3f, -1, 1));
      // The flag is set directly, so no death is played and no reward is paid before the blow
      // under test.
      survivor.SetIsDead(c.deadAlready);
    }
    if (c.building) factory().CreateBuilding(origin + glm::vec3(-0.9f, -1, 1.2f));
    Frames(1);

    EXPECT_FALSE(squash.IsPlaying());
    // Raises the event by hand, without a swing, so the blow lands at once and the shake's time
    // can be measured from here.
    killer.HitEvent();
    EXPECT_TRUE(squash.IsPlaying()) << "the killer's body squashes with the blow";
    const Weapon& weapon = *killerObject.GetComponentInChildren<Weapon>();
    EXPECT_EQ(weapon.LastBlow().kills, c.kills);
    EXPECT_EQ(weapon.LastBlow().breaks, c.breaks);
    auto& noise = *rig.GetComponent<engine::CameraNoise>();
    EXPECT_EQ(noise.amplitudeGain, c.gain);
    // The two waits look 0.05 s to each side of the end: for a survivor at 0.35 s and 0.45 s, for
    // the ground at 0.15 s and 0.25 s.
    Seconds(c.duration - 0.05f);
    EXPECT_EQ(noise.amplitudeGain, c.gain) << "still shaking just before the end";
    Seconds(0.1f);
    EXPECT_EQ(noise.amplitudeGain, 0.0f) << "settled once its time is over";
  }
}

TEST_F(WeaponTest, EveryBlowMakesSmokeACrackOnTheGroundBelowAndMaybeTheHitSound) {
  struct Case {
    const char* name;
    float groundTop;  // relative to the arena
    bool playAudio;
    bool crack;
  };
  // The tip is 1 above the arena's level, so the ground lies 1, 1.5 and 102.5 below it. Only the
  // last is too far for a crack, while smoke and sound do not depend on the ground.
  const Case cases[] = {
      {"ground below, with sound", 0.0f, true, true},
      {"ground below, silent", -0.5f, false, true},
      {"ground out of the ray's reach", -101.5f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 origin = killerAt + glm::vec3(20.0f * static_cast<float>(&c - cases), 0, 0);
    // The block is 1 high and its centre is set half a unit lower, so its top lies exactly at
    // groundTop.
    Block("Ground", glm::vec3(origin.x, kArena.y + c.groundTop - 0.5f, origin.z), {6, 1, 6}, "Ground");
    PlayerAttack& killer = PlayerKiller(origin);
    Weapon& weapon = *killer.gameObject().GetComponentInChildren<Weapon>();
    weapon.PlayAudio = c.playAudio;
    const int soundsBefore = Playing(AudioDataType::Hit);
    const glm::vec3 tip = TipOf(origin);

    OtherAttack blow;
    EXPECT_FALSE(weapon.CastHit(&blow)) << "nothing was hit";
    EXPECT_EQ((EffectsAt<ParticleSystemLifetime>(tip, "Smoke PS")), 1);
    // The crack is expected directly under the tip, raised by CrackLift above the surface it
    // marks.
    const glm::vec3 crackAt(tip.x, kArena.y + c.groundTop + Weapon::CrackLift, tip.z);
    EXPECT_EQ(EffectsAt<Crack>(crackAt, "Crack"), c.crack ? 1 : 0);
    EXPECT_EQ(Playing(AudioDataType::Hit) - soundsBefore, c.playAudio ? 1 : 0);
  }
}

TEST_F(WeaponTest, ThePlayerKillerSwingsOnlyAfterWalkingAwayAndTheAnimationDrivesTheBlow) {
  PlayerAttack& killer = PlayerKiller(killerAt);
  auto& move = *killer.MoveAlongInput;
  Weapon& weapon = *killer.gameObject().GetComponentInChildren<Weapon>();
  EXPECT_TRUE(weapon.PlayAudio) << "the player's blows are heard";
  EXPECT_EQ(weapon.HitLayers(), Mask({"DamageReceiver"}));

  struct Step {
    float walkedSoFar;  // from the spawn point
    bool swings;
  };
  // AttackDistance 1 is a squared distance: 0.99 is short of it, exactly 1 is enough.
  for (const Step step : {Step{0.0f, false}, Step{0.99f, false}, Step{1.0f, true}}) {
    SCOPED_TRACE(step.walkedSoFar);
    killer.transform().SetPosition(killerAt + glm::vec3(0, 0, -step.walkedSoFar));
    killer.StartAttack(nullptr);
    EXPECT_EQ(killer.IsAttack(), step.swings);
  }
  EXPECT_FALSE(move.IsMovingAllowed()) << "the killer stands still while it swings";
  const glm::vec3 swingAt = killer.transform().position();
  EXPECT_EQ(killer.LastAttackPosition(), swingAt);

  // The victim is placed only now because the spot under the tip depends on where the swing began.
  SurvivorDamageReceiver& victim = Survivor(TipOf(swingAt) + glm::vec3(0, -1, 0));
  const int money = wallet().Money();
  // The impulse counter is static and may already hold impulses from other tests, hence the
  // comparison with its earlier value.
  const int impulses = engine::Haptics::ImpulseCount();
  // Five units away the distance alone would allow a new attack, so only the running swing can
  // refuse it. The killer is then put back so that the blow still lands on the victim.
  killer.transform().SetPosition(swingAt + glm::vec3(0, 0, -5));
  killer.StartAttack(nullptr);  // a second lift during the swing changes nothing
  EXPECT_EQ(killer.LastAttackPosition(), swingAt);
  killer.transform().SetPosition(swingAt);

  // The stop at 0.3 s lies between the two events, so the blow has landed while the killer is
  // still attacking. The next 0.2 s carry it past the end of the swing.
  Seconds(0.3f);  // the swing clip raises HitEvent at 0.2 s
  EXPECT_TRUE(victim.IsDead());
  EXPECT_EQ(wallet().Money(), money + SurvivorDamageReceiver::_killReward);
  EXPECT_EQ(engine::Haptics::ImpulseCount(), impulses + 1);
  EXPECT_TRUE(killer.IsAttack());
  Seconds(0.2f);  // ...and EndAttackEvent at 0.4 s
  EXPECT_FALSE(killer.IsAttack());
  EXPECT_TRUE(move.IsMovingAllowed());
  // The last attack was made from this very place, so the distance walked since is 0.
  killer.StartAttack(nullptr);
  EXPECT_FALSE(killer.IsAttack()) << "not again from the same spot";
}

// The match ends (the attack is switched off) between the lift and the blow: the
// frozen survivor lives and nothing is paid; the swing still finishes.
TEST_F(WeaponTest, ASwingRunningWhenTheMatchEndsLandsOnNobodyAndPaysNothing) {
  PlayerAttack& killer = PlayerKiller(killerAt);
  // One unit back is just enough for StartAttack to accept the swing.
  killer.transform().SetPosition(killerAt + glm::vec3(0, 0, -1.0f));
  const glm::vec3 swingAt = killer.transform().position();
  SurvivorDamageReceiver& victim = Survivor(TipOf(swingAt) + glm::vec3(0, -1, 0));
  const int money = wallet().Money();
  killer.StartAttack(nullptr);
  ASSERT_TRUE(killer.IsAttack());
  // At 0.1 s the swing is running but its hit event at 0.2 s is still to come.
  Seconds(0.1f);
  killer.SetEnabled(false);  // what the match's end does to the player's killer
  // Brings the time to 0.5 s, past both the hit event and the end event. The animation goes on
  // although the attack component is off: the blow is ignored, yet the end still clears the attack
  // state.
  Seconds(0.4f);
  EXPECT_FALSE(victim.IsDead());
  EXPECT_EQ(wallet().Money(), money);
  EXPECT_FALSE(killer.IsAttack()) << "the swing ran to its end";
}

}  // namespace
}  // namespace stonewall::testing
