/*
 * Drives the whole game through GameHarness, without a player, and checks what a flow leaves
 * behind: the states entered, the scenes loaded, the analytics lines and the texts in PlayerPrefs.
 * Tests enter states directly or call the debug commands, then run a few frames so that a pending
 * scene load can finish. Services are looked up in the one process-wide container, so a lookup
 * gives the objects of the game that registered them last. The closing test checks that container
 * by itself.
 */
#include <gtest/gtest.h>

#include "framework/access/KorvaFW.h"
#include "framework/debug/DebugSystem.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "game/building/Crack.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/flow/states/GameLoopState.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/flow/states/LoadLevelState.h"
#include "game/flow/states/MatchResultState.h"
#include "game/flow/states/StartScreenState.h"
#include "game/match/Level.h"
#include "game/match/LevelBootstrap.h"
#include "game/support/GameHarness.h"
#include "platform/prefs/PlayerPrefs.h"

namespace stonewall {
namespace {

using testing::GameHarness;

// The PlayerPrefs keys of the three saved records; a save during a match writes all of them.
constexpr const char* kKeys[] = {"PlayerProgress", "SkinProgress", "OneTimeActions"};

bool AnyRecordStored() {
  for (const char* key : kKeys) {
    if (engine::PlayerPrefs::HasKey(key)) return true;
  }
  return false;
}

// The accessors dereference what Single returns, which is null for an unregistered type, so they
// may be called only once the game has registered its services.
class GameFlowTest : public ::testing::Test {
 protected:
  SavedDataProvider& saved() { return *Services::Container().Single<SavedDataProvider>(); }
  LevelInfoProvider& levelInfo() { return *Services::Container().Single<LevelInfoProvider>(); }
  void StartMatchAsSurvivor() { game.stateMachine().Enter<InitializePlayerAsSurvivor>(); }

  GameHarness game;
};

TEST_F(GameFlowTest, StartUpWalksThroughTheChainInsideOneCall) {
  // Start(0) returns while the level scene is still loading, which lets the test see the chain of
  // states before the three frames below complete the load.
  game.Start(0);
  EXPECT_EQ(game.statesEntered(), (std::vector<std::string>{"BootstrapState", "CheckProgressState", "LoadLevelState"}));
  EXPECT_EQ(game.stateMachine().CurrentState(), &game.stateMachine().GetState<LoadLevelState>());
  EXPECT_EQ(levelInfo().CurrentLevel(), nullptr) << "the level scene is still loading";
  game.Frames(3);
  EXPECT_EQ(game.statesEntered().back(), "StartScreenState");
  EXPECT_EQ(game.scenesLoaded(), (std::vector<std::string>{"Boot", "Level 1"}));
  ASSERT_NE(levelInfo().CurrentLevel(), nullptr);
  EXPECT_FLOAT_EQ(levelInfo().CurrentLevel()->StartTimer(), 3.0f);
  EXPECT_EQ(game.analytics(),
            (std::vector<std::string>{
                R"({"event":"level_start","params":{"level_number":1,"level_count":1,"level_random":false}})"}));
}

// Focus is lost twice outside a match, once during loading and once on the start screen; neither
// may create a record.
TEST_F(GameFlowTest, LosingFocusWithoutAMatchWritesNothing) {
  game.Start(0);
  game.engine().SendApplicationFocus(false);  // the first level is still loading
  game.Frames(3);
  game.engine().SendApplicationFocus(false);  // the start screen
  EXPECT_FALSE(AnyRecordStored());
}

TEST_F(GameFlowTest, LosingFocusDuringAMatchSavesAllRecordsWithTheFlag) {
  game.Start();
  StartMatchAsSurvivor();
  // Saving on lost focus depends on a started match, so this precondition is checked first.
  ASSERT_TRUE(levelInfo().CurrentLevel()->LevelStarted());
  game.engine().SendApplicationFocus(false);
  EXPECT_EQ(engine::PlayerPrefs::GetString("OneTimeActions"), R"({"KillerUnlockAnimationShowed":false,"GameClosed":true})");
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerProgress"), R"({"Money":0,"LevelNumber":1,"LevelCount":1})");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("SkinProgress"));
  // The store is emptied so that any write caused by gaining focus would show up as a key.
  engine::PlayerPrefs::DeleteAll();
  game.engine().SendApplicationFocus(true);
  EXPECT_FALSE(AnyRecordStored()) << "gaining focus writes nothing";
}

// Losing focus sets GameClosed in case the game never comes back. Finishing the match does not
// clear the flag, so the next level load still sends the game_closed report and clears it then.
TEST_F(GameFlowTest, AnInterruptedMatchIsReportedAtTheNextLevelLoadEvenAfterFinishing) {
  game.Start();
  StartMatchAsSurvivor();
  game.engine().SendApplicationFocus(false);
  game.stateMachine().Enter<WinState>();  // the match still ends normally
  game.stateMachine().Enter<LoadLevelState>();
  const auto analytics = game.analytics();
  ASSERT_EQ(analytics.size(), 4u);
  // The win has already moved the progress from level 1 to 2, so this report carries 2 although
  // the interrupted match was played on level 1.
  EXPECT_EQ(analytics[2],
            R"({"event":"level_finish","params":{"level_number":2,"level_count":2,"level_random":false,"result":"game_closed"}})");
  EXPECT_EQ(analytics[3], R"({"event":"level_start","params":{"level_number":2,"level_count":2,"level_random":false}})");
  // The flag is cleared in memory and in the store; left in either place, it could be reported
  // again.
  EXPECT_FALSE(saved().OneTimeActions()->GameClosed);
  EXPECT_EQ(engine::PlayerPrefs::GetString("OneTimeActions"), R"({"KillerUnlockAnimationShowed":false,"GameClosed":false})");
}

TEST_F(GameFlowTest, ResultsBookTheMatchSaveAndReport) {
  struct Case {
    bool win;
    const char* stored;
    const char* report;
  };
  // Both cases begin at level 4 with count 7. A win raises both, to 5 and 8; a loss raises the
  // count alone, to 4 and 8. The report carries the numbers after booking.
  for (const Case c : {Case{true, R"({"Money":0,"LevelNumber":5,"LevelCount":8})",
                            R"({"event":"level_finish","params":{"level_number":5,"level_count":8,"level_random":false,"result":"win"}})"},
                       Case{false, R"({"Money":0,"LevelNumber":4,"LevelCount":8})",
                            R"({"event":"level_finish","params":{"level_number":4,"level_count":8,"level_random":false,"result":"lose"}})"}}) {
    GameHarness run;
    // The record has to be stored before Start, which loads the progress.
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":0,"LevelNumber":4,"LevelCount":7})");
    run.Start();
    run.stateMachine().Enter<InitializePlayerAsKiller>();
    if (c.win) {
      run.stateMachine().Enter<WinState>();
    } else {
      run.stateMachine().Enter<GameOverState>();
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerProgress"), c.stored);
    EXPECT_EQ(run.analytics().back(), c.report);
  }
}

TEST_F(GameFlowTest, TheDebugNextLevelCommandAbandonsTheMatchAndLoadsTheNextLevel) {
  game.Start();
  StartMatchAsSurvivor();
  Services::Container().Single<Wallet>()->AddMoney(5);
  int calls = 0;
  // This listener is never removed by hand. The level load is expected to drop it, so the Invoke
  // at the end must leave calls at 0.
  auto* bus = korva::KorvaFW::CallbackSystem();
  bus->Subscribe(korva::CallbackKeys::OnInputStop, engine::Handler<const korva::EventParams*>(
                                                       [&](const korva::EventParams*) { ++calls; }));
  korva::KorvaFW::DebugSystem()->NextLevel();
  game.Frames(3);
  EXPECT_EQ(game.scenesLoaded().back(), "Level 2");
  EXPECT_EQ(game.statesEntered().back(), "StartScreenState");
  // Skipping keeps the 5 coins and moves to level 2, but LevelCount stays 1 because no match was
  // finished. For the same reason no level_finish line may appear.
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerProgress"), R"({"Money":5,"LevelNumber":2,"LevelCount":1})");
  for (const auto& line : game.analytics()) EXPECT_EQ(line.find("level_finish"), std::string::npos) << line;
  EXPECT_EQ(Services::Container().Single<Wallet>()->MoneyAtCurrentSession(), 0);
  bus->Invoke(korva::CallbackKeys::OnInputStop, nullptr);
  EXPECT_EQ(calls, 0) << "a level load clears the event bus";
}

// At level 1 the command still reloads, but the number does not fall to 0.
TEST_F(GameFlowTest, ThePreviousLevelCommandStopsAtTheFirstLevel) {
  game.Start();
  korva::KorvaFW::DebugSystem()->PreviosLevel();
  game.Frames(3);
  EXPECT_EQ(saved().PlayerProgress()->LevelNumber, 1);
  EXPECT_EQ(game.scenesLoaded().back(), "Level 1");
  EXPECT_EQ(game.statesEntered().back(), "StartScreenState");
}

TEST_F(GameFlowTest, EffectPoolsStartAfreshInEveryLevel) {
  game.Start();
  // The factory outlives the level: the same object is used again after the load below.
  FXFactory& fx = *Services::Container().Single<FXFactory>();
  Crack& first = fx.CreateCrack({1, 0, 2});
  Crack& second = fx.CreateCrack({1, 0, 2});
  EXPECT_NE(&first, &second);
  EXPECT_FLOAT_EQ(first.transform().position().x, 1.0f);
  EXPECT_NE(first.transform().localRotation(), second.transform().localRotation()) << "independent random turns";
  game.Frames(120);  // both fade out and wait in the pool
  EXPECT_FALSE(first.gameObject().activeSelf());
  korva::KorvaFW::DebugSystem()->NextLevel();
  game.Frames(3);
  // A pool that still held the idle cracks of Level 1 could hand one of them out here. The scene
  // name shows that this one belongs to the new level.
  Crack& fresh = fx.CreateCrack({0, 0, 0});
  EXPECT_TRUE(fresh.gameObject().activeInHierarchy());
  EXPECT_EQ(fresh.gameObject().scene()->name(), "Level 2");
}

// The debug panel's restart and reset load the level as every other load does:
// one arena afterwards, the level's start screen, and no stale progress.
TEST_F(GameFlowTest, TheDebugRestartAndResetLoadTheLevelLikeAnyOtherLoad) {
  struct Case {
    bool reset;
    const char* storedAfterSave;
    const char* scene;
  };
  // Both cases start from 40 coins, level 4 and count 9. Restart must keep all three; reset must
  // go back to 0, 1 and 1.
  for (const Case c : {Case{false, R"({"Money":40,"LevelNumber":4,"LevelCount":9})", "Level 4"},
                       Case{true, R"({"Money":0,"LevelNumber":1,"LevelCount":1})", "Level 1"}}) {
    GameHarness run;
    engine::PlayerPrefs::SetString("PlayerProgress", R"({"Money":40,"LevelNumber":4,"LevelCount":9})");
    run.Start();
    run.stateMachine().Enter<InitializePlayerAsSurvivor>();
    run.Frames(5);
    // Start-up has loaded scenes too, so the number is taken now and compared as a difference: a
    // command that loads twice would give loadsBefore + 2.
    const std::size_t loadsBefore = run.scenesLoaded().size();
    if (c.reset) {
      korva::KorvaFW::DebugSystem()->ResetGame();
    } else {
      korva::KorvaFW::DebugSystem()->RestartLevel();
    }
    run.Frames(3);
    EXPECT_EQ(run.scenesLoaded().size(), loadsBefore + 1) << "one load";
    EXPECT_EQ(run.scenesLoaded().back(), c.scene);
    EXPECT_EQ(run.statesEntered().back(), "StartScreenState");
    EXPECT_EQ(run.engine().FindObjectsOfType<LevelBootstrap>().size(), 1u) << "one arena";
    ASSERT_NE(levelInfo().CurrentLevel(), nullptr);
    EXPECT_FALSE(levelInfo().CurrentLevel()->LevelStarted());
    // The fixture's own game is never started here. The lookup reaches the services of run, and
    // the provider must point at the arena that is alive now, not at the one unloaded.
    EXPECT_EQ(levelInfo().CurrentLevelBootstrap(), run.engine().FindObjectOfType<LevelBootstrap>());
    // Saving after the load shows which record is held in memory: a stale one would write the old
    // 40 coins back over the reset.
    saved().SaveProgress();
    EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerProgress"), c.storedAfterSave)
        << (c.reset ? "the next save writes the fresh record" : "the restart keeps the progress");
  }
}

TEST(ServicesTest, OneInstancePerRegisteredTypeAndNullOtherwise) {
  struct Sample : IService {};
  struct Unregistered : IService {};
  Sample first, second;
  Services& services = Services::Container();
  EXPECT_EQ(&services, &Services::Container());
  EXPECT_EQ(services.Single<Unregistered>(), nullptr);
  services.RegisterSingle<Sample>(&first);
  // Registering a type again replaces the earlier instance.
  services.RegisterSingle<Sample>(&second);
  EXPECT_EQ(services.Single<Sample>(), &second);
  // The container outlives this test and holds pointers to the two locals, so it must be emptied
  // before they go out of scope.
  services.Clear();
  EXPECT_EQ(services.Single<Sample>(), nullptr);
}

}  // namespace
}  // namespace stonewall
