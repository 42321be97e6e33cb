/*
 * Runs the provider of saved progress against a real preferences file and checks loading, saving
 * and failures of both. Each test gets its own directory, and the store is used directly to
 * prepare texts or to see what was really written. Loading only fills the records in memory; the
 * file's entries change with a save. Broken text and a full disk are both provoked, to show that
 * progress is neither lost nor half written.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <filesystem>
#include <memory>

#include "game/data/SaveLoadService.h"
#include "game/data/SavedDataProvider.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesStore.h"

namespace stonewall {
namespace {

// A provider over a real preferences file in a fresh directory.
class SavedDataProviderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the directories of different tests apart. One left from an earlier run
    // with the same seed is removed first, so the store starts empty.
    dir = std::filesystem::temp_directory_path() /
          ("stonewall-saved-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    store = std::make_shared<engine::PreferencesStore>(dir / "prefs.sqlite3");
    engine::PlayerPrefs::UseStore(store);
    previousSink = engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    engine::Log::SetSink(previousSink);
    // PlayerPrefs and the fixture share ownership of the store, so both let go of it before its
    // directory is deleted.
    engine::PlayerPrefs::UseStore(nullptr);
    store.reset();
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  std::shared_ptr<engine::PreferencesStore> store;
  engine::Log::Sink previousSink;
  std::vector<std::string> log;
  SaveLoadService saveLoad;
  // Members are constructed in the order they are declared, so saveLoad must stay above the
  // provider that is built from it.
  SavedDataProvider provider{saveLoad};
};

TEST_F(SavedDataProviderTest, FirstStartWritesNothingUntilTheFirstSave) {
  provider.LoadProgress();
  // Nothing is stored yet although the provider already holds fresh records. The first save then
  // writes all three, including the two that were not touched.
  EXPECT_TRUE(store->All().empty());
  provider.PlayerProgress()->Money = 35;
  provider.SaveProgress();
  EXPECT_EQ(store->GetString("PlayerProgress"), R"({"Money":35,"LevelNumber":1,"LevelCount":1})");
  EXPECT_EQ(store->GetString("SkinProgress"),
            R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,)"
            R"("_openedKillerSkins":{"List":[6]},"_openedSurvivorSkins":{"List":[1]}})");
  EXPECT_EQ(store->GetString("OneTimeActions"), R"({"KillerUnlockAnimationShowed":false,"GameClosed":false})");
}

TEST_F(SavedDataProviderTest, OnlyTheStoredRecordIsLoadedTheOthersStartFresh) {
  store->Set("PlayerProgress", R"({"Money":70,"LevelNumber":4,"LevelCount":9})");
  provider.LoadProgress();
  EXPECT_EQ(provider.PlayerProgress()->LevelNumber, 4);
  EXPECT_EQ(provider.PlayerProgress()->Money, 70);
  EXPECT_EQ(provider.SkinProgress()->CurrentSurvivorSkinTypeId, SkinTypeId::Among_red);
  EXPECT_FALSE(provider.OneTimeActions()->GameClosed);
  // A missing record is normal and causes no warning, unlike an unreadable one.
  EXPECT_TRUE(log.empty());
}

TEST_F(SavedDataProviderTest, UnreadableTextStartsFreshAndIsKeptAside) {
  const std::string broken = R"({"Money":70,"LevelNum)";
  // The text is cut off in the middle of a field name, as an incomplete write might leave it.
  store->Set("PlayerProgress", broken);
  provider.LoadProgress();
  EXPECT_EQ(provider.PlayerProgress()->LevelNumber, 1);
  ASSERT_EQ(store->SetAsideEntries().size(), 1u);
  EXPECT_EQ(store->SetAsideEntries()[0], std::make_pair(std::string("PlayerProgress"), broken));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("PlayerProgress"), std::string::npos);
  // The broken text stays where it was until the next save replaces it.
  EXPECT_EQ(store->GetString("PlayerProgress"), broken);
}

TEST_F(SavedDataProviderTest, SavedRecordsLoadBackInANewRun) {
  provider.LoadProgress();
  provider.SkinProgress()->OpenSkin(SkinTypeId::HuggyWuggy, CharacterType::Killer);
  provider.OneTimeActions()->GameClosed = true;
  provider.SaveProgress();

  // A second provider shares no records in memory with the first, so what it shows must have come
  // through the store.
  SavedDataProvider again{saveLoad};
  again.LoadProgress();
  EXPECT_EQ(again.SkinProgress()->CurrentKillerSkinTypeId, SkinTypeId::HuggyWuggy);
  EXPECT_TRUE(again.OneTimeActions()->GameClosed);
}

// While it lives no file of the process may grow: the store's next write fails
// as on a full disk.
class FullDisk {
 public:
  FullDisk() {
    // Exceeding the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write returns an error instead, and the store can report it.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit none = previous_;
    // Only the soft limit drops to 0. The hard limit stays as it was, because an ordinary process
    // could not raise it again afterwards.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    // The limit is lifted before the signal's old handling returns, so no write can meet the limit
    // while the signal would end the process.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST_F(SavedDataProviderTest, AFailedSaveWarnsOnceKeepsTheProgressAndTheNextSaveWritesIt) {
  provider.LoadProgress();
  provider.PlayerProgress()->Money = 10;
  // Puts a good record with Money 10 into the file, against which the failed saves can be
  // compared.
  ASSERT_TRUE(provider.SaveProgress());
  {
    // The limit holds for the whole process until this block ends, so keep other file output out
    // of it.
    FullDisk full;
    provider.PlayerProgress()->Money = 25;
    EXPECT_FALSE(provider.SaveProgress());
    // The second failure comes with changed progress, so the single warning is not just the result
    // of there being nothing new to save.
    provider.PlayerProgress()->LevelNumber = 2;
    EXPECT_FALSE(provider.SaveProgress());
  }
  ASSERT_EQ(log.size(), 1u) << "one warning for a run of failed saves";
  EXPECT_NE(log[0].find("could not be saved"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("prefs.sqlite3"), std::string::npos) << log[0];
  EXPECT_EQ(store->GetString("PlayerProgress"), R"({"Money":10,"LevelNumber":1,"LevelCount":1})")
      << "nothing half written";
  EXPECT_EQ(provider.PlayerProgress()->Money, 25) << "the progress stays in memory";

  EXPECT_TRUE(provider.SaveProgress());
  // One successful save catches up on both failed ones: Money 25 from the first and LevelNumber 2
  // from the second.
  EXPECT_EQ(store->GetString("PlayerProgress"), R"({"Money":25,"LevelNumber":2,"LevelCount":1})");
  {
    FullDisk full;
    provider.PlayerProgress()->Money = 30;
    EXPECT_FALSE(provider.SaveProgress());
  }
  // The three lines are the first warning, the note that saving works again, and a new warning.
  // The success in between ended the first run of failures.
  EXPECT_EQ(log.size(), 3u) << "saved again, then a new failure warns again";
}

}  // namespace
}  // namespace stonewall
