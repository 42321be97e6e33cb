/*
 * Plays matches from the choice of side to the result in the running game, and checks who wins,
 * who may still move and which result state is entered. The saved progress is written before the
 * game starts, because it decides the level; the level then comes from the service container. A
 * test enters the survivor or killer state, steps frames until matchmaking and the head start are
 * over, and forces an ending by deaths or by the clock. The harness records the states entered, so
 * a test can tell an ending reached once from one reached twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/access/KorvaFW.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/building/Building.h"
#include "game/building/BuildingSpawner.h"
#include "game/data/SavedDataProvider.h"
#include "game/characters/AnimatorController.h"
#include "game/characters/BotAttack.h"
#include "game/characters/IPlayer.h"
#include "game/characters/Killer.h"
#include "game/characters/KillerBot.h"
#include "game/characters/MoveAlongAgent.h"
#include "game/characters/MoveAlongInput.h"
#include "game/characters/PlayerAttack.h"
#include "game/characters/Survivor.h"
#include "game/characters/SurvivorBot.h"
#include "game/characters/SurvivorDamageReceiver.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/match/Level.h"
#include "game/match/LevelBootstrap.h"
#include "game/match/VisualTimer.h"
#include "game/support/GameHarness.h"
#include "game/ui/gameplay/GameplayScreen.h"
#include "platform/anim/Animator.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall {
namespace {

using testing::GameHarness;

int Count(const std::vector<std::string>& states, const std::string& state) {
  return static_cast<int>(std::count(states.begin(), states.end(), state));
}

// Long enough for the blend into a victory pose.
constexpr int kPoseFrames = 20;

// A missing controller or animator counts as not celebrating, so an expected false also holds for
// a character without one, while an expected true needs a working animator.
bool Celebrates(AnimatorController* controller) {
  return controller && controller->Animator() && controller->Animator()->IsInState("Win");
}

// The real game at level 4 (the killer side unlocked), from its start screen.
class MatchFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":4,"LevelCount":7})");
    game.Start();
    ASSERT_EQ(game.statesEntered().back(), "StartScreenState");
    level = Services::Container().Single<LevelInfoProvider>()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    // Subscribed before a test picks a side, so the start event cannot be missed.
    level->OnLevelStart.Subscribe(engine::Handler<>([this] { OnLevelStart(); }));
  }

  // Takes its readings inside the event, because by the time RunUntil returns to the test a later
  // step of the same frame could have changed them.
  void OnLevelStart() {
    ++levelStarts;
    // AllSurvivorBotsMove is true for an empty list, so the list is checked first.
    survivorsFreeAtStart = !level->SurvivorBots().empty() && AllSurvivorBotsMove();
    killersFreeAtStart = KillerBotsFree();
  }

  bool AllSurvivorBotsMove() const {
    for (SurvivorBot* bot : level->SurvivorBots()) {
      auto* move = bot->gameObject().GetComponentInChildren<MoveAlongAgent>(true);
      if (!move || !move->enabled()) return false;
    }
    return true;
  }
  // False when there are no killer bots, so waiting on it in a level without them runs to the
  // limit.
  bool KillerBotsFree() const {
    for (KillerBot* bot : level->KillerBots()) {
      if (!bot->Attack()->enabled()) return false;
    }
    return !level->KillerBots().empty();
  }

  // Frames until the condition holds; false if it does not within `limit`.
  template <typename Condition>
  bool RunUntil(Condition condition, int limit, int* frames = nullptr) {
    // The condition is tested before each frame, so one that already holds reports 0 frames. On
    // failure `frames` is left as it was.
    for (int i = 0; i < limit; ++i) {
      if (condition()) {
        if (frames) *frames = i;
        return true;
      }
      game.Frames(1);
    }
    return false;
  }

  // Reaches the bots only. A player on the survivor side is not hit here and has to be killed
  // separately.
  void KillSurvivorBots() {
    for (SurvivorBot* bot : level->SurvivorBots()) bot->DamageReceiver()->ApplyDamage(nullptr);
  }

  GameHarness game;
  Level* level = nullptr;
  int levelStarts = 0;
  // Both flags start at the opposite of what the test expects, so an event that never fires cannot
  // pass for a correct start.
  bool survivorsFreeAtStart = false;
  bool killersFreeAtStart = true;
};

TEST_F(MatchFlowTest, MatchmakingThenTheSurvivorsHeadStartThenTheKillers) {
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  // The level counts as started from matchmaking on, well before OnLevelStart fires.
  EXPECT_TRUE(level->LevelStarted());
  ASSERT_NE(level->Screen(), nullptr) << "the gameplay screen comes with the match";
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { return levelStarts > 0; }, 200, &frames));
  // 1/60 s frames add up to 2 s after 120 of them (a float sum may need one more).
  EXPECT_GE(frames, 120);
  EXPECT_LE(frames, 122);
  EXPECT_TRUE(survivorsFreeAtStart);
  EXPECT_FALSE(killersFreeAtStart) << "killers wait for the start countdown";
  // The count begins again at zero here, so it measures only the wait between the survivors' start
  // and the killers' release.
  ASSERT_TRUE(RunUntil([&] { return KillerBotsFree(); }, 400, &frames));
  // Frames are 1/60 s, so the tolerance of 0.25 s allows 15 frames either way.
  EXPECT_NEAR(frames / 60.0, level->StartTimer(), 0.25);
  EXPECT_TRUE(level->LevelStarted());
  EXPECT_EQ(levelStarts, 1);
}

TEST_F(MatchFlowTest, ThePlayerSurvivorsDeathEndsTheMatchOnceInDefeat) {
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  ASSERT_TRUE(RunUntil([&] { return KillerBotsFree(); }, 600));
  auto* player = dynamic_cast<Survivor*>(level->Player());
  ASSERT_NE(player, nullptr);
  // The player dies first, so the defeat is decided before the bots' deaths could suggest any
  // other ending.
  player->SurvivorDamageReceiver->ApplyDamage(nullptr);
  KillSurvivorBots();  // the target updater's later "no survivor left" changes nothing
  game.Frames(kPoseFrames);
  EXPECT_EQ(Count(game.statesEntered(), "GameOverState"), 1);
  EXPECT_EQ(Count(game.statesEntered(), "WinState"), 0);
  // The winner is the side that won, not the player: here the player loses and the killers win.
  EXPECT_EQ(level->WinnerType(), CharacterType::Killer);
  EXPECT_FALSE(level->LevelStarted());
  for (KillerBot* bot : level->KillerBots()) {
    EXPECT_FALSE(bot->Attack()->enabled());
    EXPECT_TRUE(Celebrates(bot->Animator()));
  }
  for (SurvivorBot* bot : level->SurvivorBots()) EXPECT_FALSE(Celebrates(bot->Animator()));

  // The finger lifted on the result screen raises nothing.
  const std::size_t buildings = game.engine().FindObjectsOfType<Building>().size();
  // During a match this same callback makes a survivor player build, so an unchanged count shows
  // that the ended match ignores it.
  korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnInputStop, nullptr);
  game.Frames(2);
  EXPECT_EQ(game.engine().FindObjectsOfType<Building>().size(), buildings);
  EXPECT_FALSE(player->Move->enabled());
}

TEST_F(MatchFlowTest, TheLastSurvivorBotDyingWinsForAKillerPlayer) {
  game.stateMachine().Enter<InitializePlayerAsKiller>();
  ASSERT_TRUE(RunUntil([&] { return KillerBotsFree(); }, 600));
  KillSurvivorBots();
  // The win need not come in the same frame as the deaths, so a few frames pass before the states
  // are counted.
  game.Frames(5);
  EXPECT_EQ(Count(game.statesEntered(), "WinState"), 1);
  EXPECT_EQ(Count(game.statesEntered(), "GameOverState"), 0);
  EXPECT_EQ(level->WinnerType(), CharacterType::Killer);
  game.Frames(kPoseFrames);
  EXPECT_TRUE(Celebrates(dynamic_cast<Killer*>(level->Player())->Animator()));
  for (KillerBot* bot : level->KillerBots()) EXPECT_TRUE(Celebrates(bot->Animator()));
}

TEST_F(MatchFlowTest, TheSurviveCountdownRunningOutLosesForAKillerPlayer) {
  game.stateMachine().Enter<InitializePlayerAsKiller>();
  ASSERT_TRUE(RunUntil([&] { return KillerBotsFree(); }, 600));
  for (KillerBot* bot : level->KillerBots()) bot->Deactivate();  // nobody hunts: the clock decides
  // Matchmaking, the start countdown and the survive countdown, with some slack.
  const int limit = static_cast<int>((2.0f + level->StartTimer() + level->SurviveTimer()) * 60.0f * 1.1f);
  // The limit counts from here, although matchmaking and the start countdown are already over,
  // which adds to the slack. Timers of 3 s and 30 s, for example, would give 35 * 60 * 1.1, about
  // 2310 frames.
  ASSERT_TRUE(RunUntil([&] { return !level->LevelStarted(); }, limit));
  game.Frames(kPoseFrames);
  // Time running out favours the survivors, so a killer player gets the game-over state with
  // survivors still alive.
  EXPECT_EQ(level->WinnerType(), CharacterType::Survivor);
  EXPECT_EQ(Count(game.statesEntered(), "GameOverState"), 1);
  auto* killer = dynamic_cast<Killer*>(level->Player());
  EXPECT_FALSE(Celebrates(killer->Animator()));
  EXPECT_FALSE(killer->Move->enabled()) << "no more hunting on the game-over screen";
  EXPECT_FALSE(killer->Attack->enabled());
  for (SurvivorBot* bot : level->SurvivorBots()) EXPECT_TRUE(Celebrates(bot->Animator()));
}

// Buildings still rising when the match ends (the player's and the bots'): the end
// of their build locks lets nobody walk again.
TEST_F(MatchFlowTest, BuildingsRisingWhenTheMatchEndsLetNobodyWalkAgain) {
  game.stateMachine().Enter<InitializePlayerAsSurvivor>();
  ASSERT_TRUE(RunUntil([&] { return KillerBotsFree(); }, 600));
  auto* player = dynamic_cast<Survivor*>(level->Player());
  ASSERT_NE(player, nullptr);
  // Taken just before the player builds, because bots may have raised buildings of their own by
  // now. No frame runs before the next count, so the one extra building is the player's.
  const std::size_t before = game.engine().FindObjectsOfType<Building>().size();
  korva::KorvaFW::CallbackSystem()->Invoke(korva::CallbackKeys::OnInputStop, nullptr);
  ASSERT_EQ(game.engine().FindObjectsOfType<Building>().size(), before + 1) << "the player built";
  ASSERT_FALSE(player->Move->enabled()) << "held by the build lock";
  int botsBuilding = 0;
  for (SurvivorBot* bot : level->SurvivorBots()) {
    // A bot's attempt may be refused, so the successes are counted. At least one is needed, or the
    // bots' half of the test would prove nothing.
    if (bot->gameObject().GetComponent<BuildingSpawner>()->TrySpawnBuilding()) ++botsBuilding;
  }
  ASSERT_GT(botsBuilding, 0);
  // Ends the match without hitting the player, so the check on his movement below concerns a body
  // that was not killed.
  level->PlayerDeath();  // the match ends while everything rises
  game.Frames(120);      // past every build time
  EXPECT_FALSE(player->Move->enabled());
  for (SurvivorBot* bot : level->SurvivorBots()) {
    // A build lock that simply switched movement back on when it ended would fail here.
    EXPECT_FALSE(bot->gameObject().GetComponentInChildren<MoveAlongAgent>(true)->enabled());
  }
}

// Levels 1 and 2 have one killer spawner, so a killer player hunts alone: killing
// every survivor still wins.
TEST(LoneKillerTest, AKillerPlayerWithNoKillerBotWinsByKillingEverySurvivor) {
  // Each round needs its own saved level before the game starts, so this test builds its own
  // harness instead of using the fixture, which always starts at level 4.
  for (int levelNumber : {1, 2}) {
    SCOPED_TRACE(levelNumber);
    GameHarness run;
    engine::PlayerPrefs::SetString("PlayerProgress", "{\"Money\":0,\"LevelNumber\":" + std::to_string(levelNumber) +
                                                         ",\"LevelCount\":" + std::to_string(levelNumber) + "}");
    run.Start();
    Level* level = Services::Container().Single<LevelInfoProvider>()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    run.stateMachine().Enter<InitializePlayerAsKiller>();
    ASSERT_TRUE(level->KillerBots().empty());
    // With no killer bot there is nothing for KillerBotsFree to report, so a fixed 6 s (360
    // frames) is run instead.
    run.Frames(60 * 6);  // matchmaking and the head start
    for (SurvivorBot* bot : level->SurvivorBots()) bot->DamageReceiver()->ApplyDamage(nullptr);
    run.Frames(3);
    EXPECT_EQ(Count(run.statesEntered(), "WinState"), 1);
    EXPECT_EQ(level->WinnerType(), CharacterType::Killer);
    // The win also moves the saved progress on by one level: 1 becomes 2, and 2 becomes 3.
    EXPECT_EQ(Services::Container().Single<SavedDataProvider>()->PlayerProgress()->LevelNumber, levelNumber + 1);
  }
}

}  // namespace
}  // namespace stonewall
