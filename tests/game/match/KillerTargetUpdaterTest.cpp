/*
 * Checks who a killer bot hunts and when the hunt ends. A registry of survivors answers which one
 * is nearest, and the updater hands that answer to its bots as frames run, except to the player's
 * follower, which stays on the player. A death takes the survivor out of the registry in the same
 * call, and the updater notices an emptied registry only at its next check. The fixture wires one
 * updater to one registry, with listeners that record the reports in `over` and `counts`; tests
 * that run a table of cases build registries of their own so that cases do not mix.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/characters/BotFollow.h"
#include "game/characters/KillerBot.h"
#include "game/match/KillerTargetUpdater.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "game/support/ArenaFixture.h"

namespace stonewall::testing {
namespace {

// Killer bots that only hold a target (no agent, no skin), survivors from the arena
// fixture, and the registry and updater as the level bootstrap wires them.
class KillerTargetUpdaterTest : public ArenaTest {
 protected:
  // Both listeners are attached before anybody is registered, so `counts` starts with the very
  // first addition.
  KillerTargetUpdaterTest() {
    engine::GameObject& object = engine::GameObject::Create("Targets");
    updater = &object.AddComponent<KillerTargetUpdater>();
    updater->Initialize(registry);
    updater->OnSurvivorsAreOver.Subscribe(engine::Handler<>([this] { ++over; }));
    registry.OnSDRCountChanged.Subscribe(engine::Handler<std::int32_t>([this](std::int32_t n) { counts.push_back(n); }));
  }

  // With `registered` false the bot stays unknown to the fixture's updater, for tests that
  // question a registry directly or hand the bot to an updater of their own.
  KillerBot& Killer(const glm::vec3& position, bool registered = true) {
    engine::GameObject& object = Spawn(nlohmann::json::parse(R"({
      "name": "KillerBot",
      "components": [{"type": "BotFollow", "enabled": false}, {"type": "KillerBot", "fields": {"_follow": "."}}]
    })"), position);
    KillerBot& bot = *object.GetComponent<KillerBot>();
    if (registered) updater->AddKillerBot(bot);
    return bot;
  }
  SurvivorDamageReceiver& Registered(const glm::vec3& position) {
    SurvivorDamageReceiver& survivor = Survivor(position);
    registry.AddSurvivorDamageReceiver(survivor);
    return survivor;
  }
  // Bots hold their target as a transform pointer, so tests compare identity; two survivors on one
  // spot would still differ.
  static engine::Transform* Of(SurvivorDamageReceiver& survivor) { return &survivor.Transform(); }

  SurvivorDamageReceiverProvider registry;
  KillerTargetUpdater* updater = nullptr;
  int over = 0;
  std::vector<std::int32_t> counts;
};

TEST_F(KillerTargetUpdaterTest, NearestInThreeDimensionsWithTiesToTheEarlierOne) {
  struct Case {
    const char* name;
    glm::vec3 first, second;  // from the killer
    int expected;             // 0 first, 1 second
  };
  // In the height case the first survivor is sqrt(8), about 2.83, away and the second 2.5.
  // Measured on the flat they would be 2 and 2.5, and the first would win, so the case fails if
  // height is dropped.
  const Case cases[] = {
      {"exactly the same distance", {3, 0, 0}, {0, 0, -3}, 0},
      {"the same, registered the other way", {0, 0, -3}, {3, 0, 0}, 0},
      {"the second strictly nearer", {3, 0, 0}, {0, 0, 2.9f}, 1},
      {"height counts", {2, 2, 0}, {0, 0, 2.5f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer difference is the case's index, so the groups stand at x = 0, 15, 30 and 45.
    // Nothing here removes the earlier ones.
    const glm::vec3 centre = At(static_cast<float>(&c - cases) * 15.0f, 0, 0);
    SurvivorDamageReceiverProvider local;
    SurvivorDamageReceiver& first = Survivor(centre + c.first);
    SurvivorDamageReceiver& second = Survivor(centre + c.second);
    // The order of these two calls is what decides a tie.
    local.AddSurvivorDamageReceiver(first);
    local.AddSurvivorDamageReceiver(second);
    KillerBot& killer = Killer(centre, false);
    EXPECT_EQ(local.GetNearestKillerTarget(killer), c.expected == 0 ? Of(first) : Of(second));
  }
  SurvivorDamageReceiverProvider empty;
  EXPECT_EQ(empty.GetNearestKillerTarget(Killer(At(0, 0, 0), false)), nullptr);
}

TEST_F(KillerTargetUpdaterTest, RetargetsEveryFrameAndTheFollowerStaysOnThePlayer) {
  // Along x the player stands at -6, the hunter at -4, the survivor bot at 4 and the follower at
  // 5. The hunter is 2 from the player and 8 from the bot; the follower is 1 from the bot and 11
  // from the player.
  SurvivorDamageReceiver& player = Registered(At(-6, 0, 0));
  registry.SetPlayerTarget(&player);
  SurvivorDamageReceiver& bot = Registered(At(4, 0, 0));
  KillerBot& follower = Killer(At(5, 0, 0));  // nearer to the survivor bot, still on the player
  KillerBot& hunter = Killer(At(-4, 0, 0));
  updater->SetPlayerIsTarget(&player.Transform());
  updater->SetPlayerFollower(&follower);
  Frames(1);
  EXPECT_EQ(follower.CurrentTarget(), Of(player));
  EXPECT_EQ(hunter.CurrentTarget(), Of(player)) << "the player is found like any survivor";

  // The hunter now has the bot at sqrt(2), about 1.41, against 2 for the player.
  bot.Transform().SetPosition(At(-3, 0, 1));  // walks past: now strictly nearer to the hunter
  follower.SetCurrentTarget(nullptr);          // a lost target comes back
  Frames(1);
  EXPECT_EQ(hunter.CurrentTarget(), Of(bot));
  EXPECT_EQ(follower.CurrentTarget(), Of(player));

  // The death empties the player's place in the registry, yet the follower's target does not
  // depend on being registered.
  OtherAttack blow;
  player.ApplyDamage(&blow);
  Frames(1);
  EXPECT_EQ(follower.CurrentTarget(), Of(player)) << "also after the player's death";
  EXPECT_EQ(hunter.CurrentTarget(), Of(bot));
  EXPECT_EQ(registry.SurvivorDamageReceivers(), (std::vector<SurvivorDamageReceiver*>{&bot}));
}

// However many killer bots are left (a killer player may hunt alone), the hunt is
// over once nobody is left; a registry that never held anybody ends nothing.
TEST_F(KillerTargetUpdaterTest, TheLastDeathEndsTheHuntOnceWithOrWithoutAKillerBot) {
  enum class Killers { Two, FollowerOnly, None };
  struct Case {
    const char* name;
    Killers killers;
  };
  const Case cases[] = {{"two killer bots", Killers::Two}, {"only the follower", Killers::FollowerOnly},
                        {"no killer bot", Killers::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listeners of all cases add to the same counter, and each case expects exactly one
    // report. The fixture's own updater adds none, as its registry stays empty throughout this
    // test.
    over = 0;
    engine::GameObject& object = engine::GameObject::Create("Targets");
    auto& local = object.AddComponent<KillerTargetUpdater>();
    SurvivorDamageReceiverProvider survivors;
    local.Initialize(survivors);
    local.OnSurvivorsAreOver.Subscribe(engine::Handler<>([this] { ++over; }));
    Frames(2);
    EXPECT_EQ(over, 0) << "an empty registry before anybody was registered";
    const glm::vec3 centre = At(static_cast<float>(&c - cases) * 15.0f, 0, 0);
    SurvivorDamageReceiver& last = Survivor(centre + glm::vec3(2, 0, 0));
    survivors.AddSurvivorDamageReceiver(last);
    if (c.killers != Killers::None) {
      KillerBot& first = Killer(centre, false);
      local.AddKillerBot(first);
      local.AddKillerBot(first);  // no duplicate
      if (c.killers == Killers::FollowerOnly) {
        local.SetPlayerIsTarget(&last.Transform());
        local.SetPlayerFollower(&first);
      } else {
        local.AddKillerBot(Killer(centre + glm::vec3(0, 0, 3), false));
      }
    }
    ASSERT_EQ(local.KillerBots().size(), c.killers == Killers::Two ? 2u : c.killers == Killers::None ? 0u : 1u);
    Frames(1);
    EXPECT_EQ(over, 0);
    OtherAttack blow;
    last.ApplyDamage(&blow);
    EXPECT_EQ(over, 0) << "noticed at the next check, not in the death";
    // Several frames rather than one, so that a report repeated at every check would show up as
    // more than 1.
    Frames(3);
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(local.IsSurvivorsOver());
    for (KillerBot* bot : local.KillerBots()) {
      // The lone follower is left out: it may keep the player's transform after the death, as the
      // test above shows.
      if (c.killers == Killers::Two) {
        EXPECT_EQ(bot->CurrentTarget(), nullptr);
      }
    }
    local.SetEnabled(false);  // its registry goes with this case
  }
}

TEST_F(KillerTargetUpdaterTest, CountChangesOnlyOnRealAdditionsAndRemovals) {
  SurvivorDamageReceiver& a = Registered(At(0, 0, 0));
  // A second registration of the same survivor must stay silent. The whole trace is: a added 1, b
  // added 2, a removed 1, b dead 0, with nothing for the two repeats.
  registry.AddSurvivorDamageReceiver(a);
  SurvivorDamageReceiver& b = Registered(At(3, 0, 0));
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2}));
  registry.RemoveSurvivorDamageReceiver(a);
  registry.RemoveSurvivorDamageReceiver(a);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 1}));
  OtherAttack blow;
  b.ApplyDamage(&blow);
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 1, 0})) << "a death removes it in the same call";
  EXPECT_EQ(registry.SDRCount(), 0);
  // No player target was set in this test, so the registry answers null.
  EXPECT_EQ(registry.GetPlayerAsTarget(), nullptr);
}

}  // namespace
}  // namespace stonewall::testing
