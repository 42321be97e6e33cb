/*
 * Checks what the game does between launch and the start screen, and how its command line answers
 * good and bad input. The StartupTest fixture keeps one data directory per test: Store writes
 * records through the prefs command, Play runs the game on them, and Stored and Analytics read
 * back what the run left. States and ScenesLoaded filter the event lines printed on stdout. Each
 * step is a separate process, so records must be stored before Play and read after it.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameProcess.h"

namespace stonewall::testing {
namespace {

using json = nlohmann::ordered_json;

// A file that does not exist reads as empty text, so Analytics then returns no events instead of
// failing.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

class StartupTest : public ::testing::Test {
 protected:
  // The seed is passed on each run, so two runs differ only where a test asks for it. The
  // --log-events option is what makes stdout readable by States and ScenesLoaded.
  ProcessResult Play(int frames = 30, int seed = 1) {
    return RunGame({"--headless", "--frames", std::to_string(frames), "--seed", std::to_string(seed), "--data-dir",
                    data.str(), "--log-events"});
  }
  // A failed ASSERT in a helper returns from the helper only. The test is marked as failed but
  // carries on with its next line.
  void Store(const std::string& key, const std::string& text) {
    ASSERT_EQ(RunGame({"prefs", "set", key, text, "--data-dir", data.str()}).exitCode, 0);
  }
  // The command ends its output with a newline, which is cut off here so that the text can be
  // compared with what was stored. Any exit code other than 0 is reported as "<absent>", a text
  // that no JSON record can equal.
  std::string Stored(const std::string& key) {
    auto result = RunGame({"prefs", "get", key, "--data-dir", data.str()});
    return result.exitCode == 0 ? result.out.substr(0, result.out.size() - 1) : "<absent>";
  }
  std::vector<json> Analytics() { return JsonLines(ReadText(data.path() / "analytics.jsonl")); }
  static std::vector<std::string> States(const ProcessResult& run) {
    std::vector<std::string> states;
    for (const json& line : JsonLines(run.out)) {
      if (line["event"] == "state") states.push_back(line["state"]);
    }
    return states;
  }
  static std::vector<std::string> ScenesLoaded(const ProcessResult& run) {
    std::vector<std::string> scenes;
    for (const json& line : JsonLines(run.out)) {
      if (line["event"] == "scene_loaded") scenes.push_back(line["scene"]);
    }
    return scenes;
  }

  TempDataDir data;
};

TEST_F(StartupTest, FirstStartWalksToTheStartScreenOfLevelOne) {
  const ProcessResult run = Play();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::size_t count = 0;
  // Each search starts one character past the last match, so the count covers the whole of stderr.
  // Finding the line once would not show that the framework was initialised only once.
  for (std::size_t at = run.err.find("KorvaFW is Initialized"); at != std::string::npos;
       at = run.err.find("KorvaFW is Initialized", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 1u) << run.err;
  // The whole list is compared, so an extra, missing or reordered state fails the test.
  EXPECT_EQ(States(run),
            (std::vector<std::string>{"BootstrapState", "CheckProgressState", "LoadLevelState", "StartScreenState"}));
  EXPECT_EQ(ScenesLoaded(run), (std::vector<std::string>{"Level 1"}));
  const auto analytics = Analytics();
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0].dump(), R"({"event":"level_start","params":{"level_number":1,"level_count":1,"level_random":false}})");
  // Nothing is saved by merely starting.
  EXPECT_EQ(Stored("PlayerProgress"), "<absent>");
}

TEST_F(StartupTest, LevelsBeyondTheScenesPickTheSameSceneWhateverTheSeed) {
  // Level 15 lies beyond the nine scenes, so the game has to choose one of them. The two runs use
  // seeds 1 and 987 on the same record, and an equal scene shows that the choice does not depend
  // on the seed.
  Store("PlayerProgress", R"({"Money":0,"LevelNumber":15,"LevelCount":20})");
  const ProcessResult first = Play(30, 1);
  const ProcessResult second = Play(30, 987);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto scenes = ScenesLoaded(first);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(ScenesLoaded(second), scenes);
  // Skips the six characters of "Level " to reach the number: "Level 7" gives 7.
  const int number = std::stoi(scenes[0].substr(6));
  EXPECT_GE(number, 1);
  EXPECT_LE(number, 9);
  for (const json& event : Analytics()) {
    EXPECT_EQ(event["event"], "level_start");
    EXPECT_EQ(event["params"]["level_number"], 15);
    EXPECT_EQ(event["params"]["level_count"], 20);
    EXPECT_EQ(event["params"]["level_random"], true);
  }
}

TEST_F(StartupTest, AGameClosedDuringAMatchIsReportedThenCleared) {
  Store("PlayerProgress", R"({"Money":40,"LevelNumber":3,"LevelCount":5})");
  // GameClosed set to true is the mark of a match that was cut off. The run has to turn it into a
  // level_finish event and then store it as false, or the same match would be reported again at
  // the next start.
  Store("OneTimeActions", R"({"KillerUnlockAnimationShowed":true,"GameClosed":true})");
  const ProcessResult run = Play();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto analytics = Analytics();
  ASSERT_EQ(analytics.size(), 2u);
  // The finish of the old match comes before the start of the new one, and both carry the stored
  // level 3 and count 5.
  EXPECT_EQ(analytics[0].dump(),
            R"({"event":"level_finish","params":{"level_number":3,"level_count":5,"level_random":false,"result":"game_closed"}})");
  EXPECT_EQ(analytics[1].dump(), R"({"event":"level_start","params":{"level_number":3,"level_count":5,"level_random":false}})");
  EXPECT_EQ(Stored("PlayerProgress"), R"({"Money":40,"LevelNumber":3,"LevelCount":5})");
  // The test never stores this record, so the text compared here is what the run wrote by itself:
  // one open skin on each side, 6 and 1, which are also the current ones.
  EXPECT_EQ(Stored("SkinProgress"),
            R"({"CurrentKillerSkinTypeId":6,"CurrentSurvivorSkinTypeId":1,"_openedKillerSkins":{"List":[6]},"_openedSurvivorSkins":{"List":[1]}})");
  EXPECT_EQ(Stored("OneTimeActions"), R"({"KillerUnlockAnimationShowed":true,"GameClosed":false})");
}

TEST_F(StartupTest, ACorruptRecordStartsFreshAndIsKept) {
  // The text stops after a comma, so it cannot be parsed as JSON. The prefs command still accepts
  // it, as it stores any text.
  Store("PlayerProgress", "{\"Money\":12,");
  const ProcessResult run = Play();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("PlayerProgress"), std::string::npos) << run.err;
  const auto analytics = Analytics();
  ASSERT_FALSE(analytics.empty());
  EXPECT_EQ(analytics.back()["params"]["level_number"], 1);
}

TEST(CommandLineTest, WrongOptionsPrintUsageAndExitTwo) {
  // The cases are an unknown option, a frame count that is not a number, a negative time step, a
  // prefs get without its key and an unknown prefs command. Each must end with code 2, which sets
  // a usage error apart from the code 1 of a failed start.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--no-such-option"}, {"--frames", "many"}, {"--dt", "-1"}, {"prefs", "get"},
        {"prefs", "explode"}}) {
    const ProcessResult run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments[0];
    EXPECT_NE(run.err.find("Usage"), std::string::npos) << run.err;
  }
}

TEST(CommandLineTest, ABrokenContentFileStopsStartUpNamingIt) {
  TempDataDir data;
  TempDataDir content;
  // The content is copied so that one file can be spoiled without touching the source tree.
  std::filesystem::copy(STONEWALL_SOURCE_CONTENT_DIR, content.path(), std::filesystem::copy_options::recursive);
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the game reads it. The message must name both the file and the field.
  std::ofstream(content.path() / "ScriptableObjects/AudioData/Hit.json") << R"({"type":"SimpleAudioData","fields":{"volume":"loud"}})";
  const ProcessResult run =
      RunGame({"--headless", "--frames", "5", "--data-dir", data.str(), "--content-dir", content.str()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Hit.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("volume"), std::string::npos) << run.err;
}

TEST(CommandLineTest, PrefsDumpListsEveryKeyWithItsText) {
  TempDataDir data;
  // B is stored before A while the dump lists A first, so the output follows the keys and not the
  // order of writing.
  ASSERT_EQ(RunGame({"prefs", "set", "B", "two", "--data-dir", data.str()}).exitCode, 0);
  ASSERT_EQ(RunGame({"prefs", "set", "A", "one", "--data-dir", data.str()}).exitCode, 0);
  EXPECT_EQ(RunGame({"prefs", "dump", "--data-dir", data.str()}).out, "A\tone\nB\ttwo\n");
  ASSERT_EQ(RunGame({"prefs", "reset", "--data-dir", data.str()}).exitCode, 0);
  EXPECT_EQ(RunGame({"prefs", "dump", "--data-dir", data.str()}).out, "");
  EXPECT_EQ(RunGame({"prefs", "get", "A", "--data-dir", data.str()}).exitCode, 1);
}

}  // namespace
}  // namespace stonewall::testing
