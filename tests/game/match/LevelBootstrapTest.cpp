/*
 * Runs the real game to its start screen and checks what the level holds before and after the
 * player takes a side. Loading fills each spawner with an idle bot and enters it in the level's
 * lists, the target updater and the survivor registry. Entering one of the two player states then
 * swaps a bot for the player, and these records must change together. Tests therefore read the
 * spawners, bots and counts they need first, enter the state, run a frame and compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/characters/BotAttack.h"
#include "game/characters/IBot.h"
#include "game/characters/Killer.h"
#include "game/characters/KillerBot.h"
#include "game/characters/Survivor.h"
#include "game/characters/SurvivorBot.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/match/CharacterSpawner.h"
#include "game/match/IndicatorService.h"
#include "game/match/KillerTargetUpdater.h"
#include "game/match/Level.h"
#include "game/match/LevelBootstrap.h"
#include "game/match/BotIndicator.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "game/support/GameHarness.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall {
namespace {

using testing::GameHarness;

// The real game at a level whose layout has two killer spawners tagged for the
// player (level 5), up to its start screen.
class LevelBootstrapTest : public ::testing::Test {
 protected:
  // The saved progress has to be written before the game starts, since it selects the level to
  // load. The bootstrap and updater are looked up afterwards because they belong to the loaded
  // level. A failed assertion here keeps the test body from running with null pointers.
  void SetUp() override {
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":5,"LevelCount":1})");
    game.Start();
    ASSERT_EQ(game.statesEntered().back(), "StartScreenState");
    bootstrap = Services::Container().Single<LevelInfoProvider>()->CurrentLevelBootstrap();
    ASSERT_NE(bootstrap, nullptr);
    level = bootstrap->Level();
    updater = game.engine().FindObjectOfType<KillerTargetUpdater>();
    ASSERT_NE(updater, nullptr);
  }

  // The spawners of that side tagged "PlayerSpawner", in scene order.
  std::vector<CharacterSpawner*> TaggedSpawners(CharacterType side) const {
    // Order is kept because the tests take the front entry as the place the player or its follower
    // gets.
    std::vector<CharacterSpawner*> tagged;
    for (CharacterSpawner* spawner : bootstrap->CharacterSpawners()) {
      if (spawner->CharacterType == side && spawner->gameObject().CompareTag(LevelBootstrap::_playerSpawnerTag)) {
        tagged.push_back(spawner);
      }
    }
    return tagged;
  }

  // The bots that got off-screen indicators, in order.
  std::vector<IBot*> IndicatedBots() {
    std::vector<IBot*> bots;
    for (const auto& indicator : game.engine().FindObjectOfType<IndicatorService>()->Indicators()) {
      // An indicator that is gone yields a null entry instead of being skipped, so a stale one
      // makes the comparison with the expected bots fail.
      bots.push_back(indicator.Get() ? indicator->Bot() : nullptr);
    }
    return bots;
  }

  template <typename TBot>
  static std::vector<IBot*> AsBots(const std::vector<TBot*>& list) {
    // Vectors compare only when their element types match, so the concrete bot pointers are
    // converted to the interface first.
    return std::vector<IBot*>(list.begin(), list.end());
  }

  static void ExpectFacing(const engine::Transform& player, const engine::Transform& spawner) {
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is as good
    // as 1; hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(player.rotation(), spawner.rotation())), 1.0f, 1e-4f);
  }

  GameHarness game;
  LevelBootstrap* bootstrap = nullptr;
  Level* level = nullptr;
  KillerTargetUpdater* updater = nullptr;
};

TEST_F(LevelBootstrapTest, EverySpawnerHoldsAnIdleBotOfItsSideOnceTheLevelHasLoaded) {
  std::size_t killers = 0, survivors = 0;
  for (CharacterSpawner* spawner : bootstrap->CharacterSpawners()) {
    IBot* bot = spawner->Bot();
    ASSERT_NE(bot, nullptr) << spawner->gameObject().name();
    EXPECT_LT(glm::distance(bot->Transform().position(), spawner->transform().position()), 0.5f);
    if (spawner->CharacterType == CharacterType::Killer) {
      ++killers;
      // The checked cast comes first and ends the test on a bot of the wrong side, which the
      // static cast below relies on.
      ASSERT_NE(dynamic_cast<KillerBot*>(bot), nullptr);
      EXPECT_FALSE(static_cast<KillerBot*>(bot)->Attack()->enabled()) << "idle until the match frees it";
    } else {
      ++survivors;
      ASSERT_NE(dynamic_cast<SurvivorBot*>(bot), nullptr);
    }
  }
  // The same bots are recorded in separate places, and a bot missing from one of them would be
  // hunted with, counted or replaced wrongly later on.
  EXPECT_EQ(level->KillerBots().size(), killers);
  EXPECT_EQ(updater->KillerBots().size(), killers);
  EXPECT_EQ(level->SurvivorBots().size(), survivors);
  EXPECT_EQ(bootstrap->SDRProvider()->SDRCount(), static_cast<int>(survivors));
}

TEST_F(LevelBootstrapTest, AKillerPlayerTakesThePlaceOfTheFirstTaggedKillerBot) {
  // Collected before the state change, because the place the player takes drops out of the
  // bootstrap's list. Two tagged places are needed for "first" to mean anything.
  const auto tagged = TaggedSpawners(CharacterType::Killer);
  ASSERT_EQ(tagged.size(), 2u);
  CharacterSpawner* place = tagged.front();
  // Kept only as an address to search the list for. The bot is destroyed by the state change, so
  // this pointer must not be followed after it.
  auto* replaced = static_cast<KillerBot*>(place->Bot());
  const std::size_t killers = level->KillerBots().size();

  game.stateMachine().Enter<InitializePlayerAsKiller>();
  game.Frames(1);

  EXPECT_EQ(level->KillerBots().size(), killers - 1);
  EXPECT_EQ(updater->KillerBots().size(), killers - 1);
  EXPECT_EQ(std::count(level->KillerBots().begin(), level->KillerBots().end(), replaced), 0);
  EXPECT_EQ(place->Bot(), nullptr) << "the replaced bot is destroyed";
  EXPECT_EQ(updater->PlayerFollower(), nullptr);
  auto* player = dynamic_cast<Killer*>(level->Player());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(level->PlayerType(), CharacterType::Killer);
  EXPECT_LT(glm::distance(player->transform().position(), place->transform().position()), 0.5f);
  ExpectFacing(player->transform(), place->transform());
  EXPECT_EQ(std::count(bootstrap->CharacterSpawners().begin(), bootstrap->CharacterSpawners().end(), place), 0);
  // Vector equality also covers the order and the number of indicators, so a duplicate or a
  // leftover one fails.
  EXPECT_EQ(IndicatedBots(), AsBots(level->SurvivorBots())) << "indicators for the other side only";
}

TEST_F(LevelBootstrapTest, ASurvivorPlayerIsRegisteredAndChasedByTheFirstTaggedKillerBot) {
  CharacterSpawner* place = TaggedSpawners(CharacterType::Survivor).front();
  // The follower is picked out in advance and must be the same bot afterwards; a survivor player
  // replaces nobody on the killer side.
  auto* follower = static_cast<KillerBot*>(TaggedSpawners(CharacterType::Killer).front()->Bot());
  const int registered = bootstrap->SDRProvider()->SDRCount();
  const std::size_t survivorBots = level->SurvivorBots().size();

  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  game.Frames(1);

  // One receiver leaves and one arrives, so the count stands still while the list of survivor bots
  // below shrinks by one.
  EXPECT_EQ(bootstrap->SDRProvider()->SDRCount(), registered) << "one bot's receiver out, the player's in";
  EXPECT_EQ(level->SurvivorBots().size(), survivorBots - 1);
  auto* player = dynamic_cast<Survivor*>(level->Player());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(bootstrap->SDRProvider()->GetPlayerAsTarget(), &player->transform());
  EXPECT_EQ(updater->PlayerFollower(), follower);
  EXPECT_EQ(follower->CurrentTarget(), &player->transform());
  ExpectFacing(player->transform(), place->transform());
  EXPECT_EQ(IndicatedBots(), AsBots(level->KillerBots()));
}

}  // namespace
}  // namespace stonewall
