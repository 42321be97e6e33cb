/*
 * These tests run the real game several times on one temporary data directory and judge it by its
 * exit code, its stderr text and the files it leaves. Each test first puts the directory in a bad
 * state: locked, holding a cut-off database, or holding a level number of zero. A headless run
 * then has to refuse to start or recover. State passes from one run to the next only through that
 * directory, so the order of the runs matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.h"
#include "platform/prefs/DataDirectoryLock.h"

namespace stonewall::testing {
namespace {

std::vector<std::string> Headless(const TempDataDir& data) {
  return {"--headless", "--frames", "20", "--data-dir", data.str()};
}

TEST(DataDirectoryTest, ASecondGameOnTheSameDataDirectoryIsRefusedWithAClearMessage) {
  TempDataDir data;
  {
    // The lock lives in this inner block, so it is released before the run named alone. That run
    // shows the refusal came from the lock and not from the directory.
    engine::DataDirectoryLock running(data.path());  // as a game already playing holds it
    ASSERT_TRUE(running.held());
    const ProcessResult second = RunGame(Headless(data));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another game is running"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find(data.str()), std::string::npos) << second.err;
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.sqlite3")) << "it touched nothing";
  }
  const ProcessResult alone = RunGame(Headless(data));
  EXPECT_EQ(alone.exitCode, 0) << alone.err;
}

TEST(DataDirectoryTest, ADamagedPreferencesFileIsMovedAsideAndTheGameStartsFresh) {
  TempDataDir data;
  ASSERT_EQ(RunGame({"prefs", "set", "PlayerProgress", R"({"Money":5,"LevelNumber":2,"LevelCount":2})",
                     "--data-dir", data.str()})
                .exitCode,
            0);
  // Cutting the file down, rather than deleting it, leaves a database that exists but cannot be
  // read whole. A missing file would only test a first start.
  std::filesystem::resize_file(data.path() / "prefs.sqlite3", 1000);
  const ProcessResult run = RunGame(Headless(data));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
    // Only the front of the name is compared, because the part after the last dash is not fixed by
    // this test.
    kept |= entry.path().filename().string().starts_with("prefs.sqlite3.damaged-");
  }
  EXPECT_TRUE(kept);
  EXPECT_EQ(RunGame(Headless(data)).err.find("damaged"), std::string::npos) << "the fresh file is sound";
}

TEST(DataDirectoryTest, AStoredLevelNumberBelowOneStartsFreshAtLevelOneInsteadOfABlankScreen) {
  TempDataDir data;
  const std::string stored = R"({"Money":30,"LevelNumber":0,"LevelCount":4})";
  ASSERT_EQ(RunGame({"prefs", "set", "PlayerProgress", stored, "--data-dir", data.str()}).exitCode, 0);
  const ProcessResult run =
      RunGame({"--headless", "--frames", "30", "--data-dir", data.str(), "--log-events"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("LevelNumber is 0"), std::string::npos) << run.err;
  bool startScreen = false;
  std::string scene;
  for (const auto& line : JsonLines(run.out)) {
    // The state key is read only after the event is known to be "state", since lines of other
    // kinds need not have it and a const lookup of an absent key is not allowed.
    startScreen |= line["event"] == "state" && line["state"] == "StartScreenState";
    if (line["event"] == "scene_loaded") scene = line["scene"];
  }
  EXPECT_TRUE(startScreen);
  EXPECT_EQ(scene, "Level 1");
}

}  // namespace
}  // namespace stonewall::testing
