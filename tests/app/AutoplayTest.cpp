/*
 * Runs the game headless under autoplay and compares three records of the same matches: the event
 * lines it prints, the analytics file in its data directory and the saved progress. A test may
 * first store a progress, then plays a number of matches, and then replays the bookkeeping match
 * by match from the same starting level, count and money. Storing, playing and reading back all
 * use the fixture's one data directory, which is what lets the records be compared. A last test
 * feeds wrong autoplay options to the command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace stonewall::testing {
namespace {

using json = nlohmann::ordered_json;

// Keeps the order of the lines, so the entry at index i of one event can be paired with index i of
// another. Each line must have an "event" key, because reading a missing key from a const json
// object is not allowed.
std::vector<json> Events(const std::vector<json>& lines, const std::string& name) {
  std::vector<json> found;
  for (const json& line : lines) {
    if (line["event"] == name) found.push_back(line);
  }
  return found;
}

// Headless autoplay runs of the real game, checked against what the game itself
// reported and saved.
class AutoplayTest : public ::testing::Test {
 protected:
  // A stuck autopilot ends with the frame limit (and too few matches) rather than hanging.
  ProcessResult Autoplay(const std::string& mode, int matches, int seed, const std::string& skill = "expert") {
    // The frame limit grows with the matches, 18000 frames for three, and the seed is fixed by the
    // caller.
    return RunGame({"--headless", "--autoplay", mode, "--skill", skill, "--matches", std::to_string(matches),
                    "--frames", std::to_string(matches * 6000), "--log-events", "--seed", std::to_string(seed),
                    "--data-dir", data.str()});
  }
  void Store(const std::string& key, const std::string& text) {
    // Writes through the game's own prefs command, so the value has to be stored before Autoplay
    // starts the run that should read it.
    ASSERT_EQ(RunGame({"prefs", "set", key, text, "--data-dir", data.str()}).exitCode, 0);
  }
  std::string Stored(const std::string& key) {
    const ProcessResult result = RunGame({"prefs", "get", key, "--data-dir", data.str()});
    // Cuts off the line break that get prints after the text. A failed get becomes a text no saved
    // progress equals, so a comparison fails with a readable message.
    return result.exitCode == 0 ? result.out.substr(0, result.out.size() - 1) : "<absent>";
  }
  std::vector<json> Analytics() {
    // A file that cannot be opened reads as empty text here, and the size checks in ExpectOneStory
    // then report the lack of events.
    std::ifstream in(data.path() / "analytics.jsonl");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return JsonLines(buffer.str());
  }

  // The match_end lines, the analytics and the saved progress tell one story:
  // every match counts, a win moves the level on, the earnings add up.
  void ExpectOneStory(const ProcessResult& run, int matches, int level, int count, int money) {
    // The level, count and money passed in are the state before the first match; the loop carries
    // them forward. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Every line is compact JSON.
    for (const std::string& line : run.outLines()) EXPECT_EQ(json::parse(line).dump(), line);
    const auto ends = Events(JsonLines(run.out), "match_end");
    ASSERT_EQ(ends.size(), static_cast<std::size_t>(matches)) << run.out;
    const auto analytics = Analytics();
    const auto starts = Events(analytics, "level_start");
    const auto finishes = Events(analytics, "level_finish");
    ASSERT_EQ(finishes.size(), ends.size());
    // Starts may outnumber finishes, since a further level can begin without being played to its
    // end.
    ASSERT_GE(starts.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
      const json& end = ends[i];
      SCOPED_TRACE("match " + std::to_string(i) + ": " + end.dump());
      // The ordered json type keeps the keys as they were written, so this compares their order as
      // well as their names.
      std::vector<std::string> keys;
      for (const auto& [key, value] : end.items()) keys.push_back(key);
      EXPECT_EQ(keys, (std::vector<std::string>{"event", "level", "side", "winner", "money_earned", "player_kills",
                                                "bot_kills", "buildings"}));
      // The earnings are made of the player's blows and buildings.
      const int earnedHere = end["money_earned"], playerKills = end["player_kills"], buildings = end["buildings"];
      if (end["side"] == "Survivor") {
        EXPECT_EQ(playerKills, 0);
        EXPECT_EQ(earnedHere, 5 * buildings);
        if (end["winner"] == "Killer") {
          EXPECT_GE(end["bot_kills"].get<int>(), 1) << "the player fell";
        }
      } else {
        EXPECT_EQ(buildings, 0);
        // Two kills and one broken building make 45: at least 40, with a rest of 5 that divides by
        // 5. The number of broken buildings is not in the line, so the rest can only be checked
        // for its step.
        EXPECT_GE(earnedHere, 20 * playerKills);
        EXPECT_EQ((earnedHere - 20 * playerKills) % 5, 0) << "the rest is broken buildings";
      }
      // match_end and level_start carry the numbers from before the match, level_finish those
      // after it. From level 3 and count 4 a win finishes as 4 and 5, a loss as 3 and 5.
      EXPECT_EQ(end["level"], level);
      EXPECT_EQ(starts[i]["params"]["level_number"], level);
      EXPECT_EQ(starts[i]["params"]["level_count"], count);
      const bool win = end["side"] == end["winner"];
      EXPECT_TRUE(end["winner"] == "Killer" || end["winner"] == "Survivor");
      if (win) ++level;
      ++count;
      EXPECT_EQ(finishes[i]["params"]["level_number"], level);
      EXPECT_EQ(finishes[i]["params"]["level_count"], count);
      EXPECT_EQ(finishes[i]["params"]["result"], win ? "win" : "lose");
      // 5 a building raised or broken, 20 a survivor killed.
      const int earned = end["money_earned"];
      EXPECT_GE(earned, 0);
      EXPECT_EQ(earned % 5, 0);
      money += earned;
    }
    const std::string progress = Stored("PlayerProgress");
    // Compared as text, so the order of the three keys and the compact form matter too.
    EXPECT_EQ(progress, json({{"Money", money}, {"LevelNumber", level}, {"LevelCount", count}}).dump());
  }

  static std::vector<std::string> Sides(const ProcessResult& run) {
    std::vector<std::string> sides;
    for (const json& end : Events(JsonLines(run.out), "match_end")) sides.push_back(end["side"]);
    return sides;
  }

  // GoogleTest builds a new fixture object for each test, so no progress leaks from one test into
  // the next.
  TempDataDir data;
};

TEST_F(AutoplayTest, AFreshGamePlaysTheSurvivorWhileTheKillerIsLockedAndEveryMatchIsBooked) {
  const ProcessResult run = Autoplay("alternate", 3, 7);
  ExpectOneStory(run, 3, 1, 1, 0);
  const auto ends = Events(JsonLines(run.out), "match_end");
  for (const json& end : ends) {
    // The level decides, not the match number: after two wins the third match is at level 3, where
    // the killer is open and the side is left unchecked.
    if (end["level"] < 3) {
      EXPECT_EQ(end["side"], "Survivor") << end.dump();
    }
  }
  // The autopilot went the way a person goes: start screen, a side, the match, a result, the next level.
  std::vector<std::string> states;
  for (const json& line : Events(JsonLines(run.out), "state")) states.push_back(line["state"]);
  ASSERT_GE(states.size(), 8u);
  // Skips the three states that come before the start screen. The size check above keeps the slice
  // inside the list.
  const std::vector<std::string> firstMatch(states.begin() + 3, states.begin() + 7);
  EXPECT_EQ(firstMatch[0], "StartScreenState");
  EXPECT_EQ(firstMatch[1], "InitializePlayerAsSurvivor");
  EXPECT_EQ(firstMatch[2], "GameLoopState");
  EXPECT_TRUE(firstMatch[3] == "WinState" || firstMatch[3] == "GameOverState") << firstMatch[3];
}

TEST_F(AutoplayTest, FromTheThirdLevelItAlternatesSides) {
  // Level 3 is enough to open the killer. No side was played before the first match, so the
  // survivor comes first.
  Store("PlayerProgress", R"({"Money":40,"LevelNumber":3,"LevelCount":4})");
  const ProcessResult run = Autoplay("alternate", 2, 11);
  ExpectOneStory(run, 2, 3, 4, 40);
  EXPECT_EQ(Sides(run), (std::vector<std::string>{"Survivor", "Killer"}));
}

TEST_F(AutoplayTest, TheKillerModePlaysTheKillerOnceItIsOpen) {
  // The count may be ahead of the level, because lost matches raise only the count.
  Store("PlayerProgress", R"({"Money":0,"LevelNumber":5,"LevelCount":9})");
  const ProcessResult run = Autoplay("killer", 1, 3);
  ExpectOneStory(run, 1, 5, 9, 0);
  EXPECT_EQ(Sides(run), (std::vector<std::string>{"Killer"}));
}

// The novice plays both sides through the same screens, and its matches are
// booked like any other; it acts (builds, swings) on its own.
TEST_F(AutoplayTest, TheNovicePlaysBothSidesAndIsBookedTheSameWay) {
  Store("PlayerProgress", R"({"Money":0,"LevelNumber":3,"LevelCount":3})");
  const ProcessResult run = Autoplay("alternate", 4, 5, "novice");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto ends = Events(JsonLines(run.out), "match_end");
  ASSERT_EQ(ends.size(), 4u);
  EXPECT_EQ(Sides(run), (std::vector<std::string>{"Survivor", "Killer", "Survivor", "Killer"}));
  // Summed over all four matches, so a single match without any building or kill does not fail the
  // test.
  int acts = 0;
  for (const json& end : ends) acts += end["buildings"].get<int>() + end["player_kills"].get<int>();
  EXPECT_GT(acts, 0) << run.out;
}

TEST(AutoplayCommandLineTest, WrongAutoplayOptionsPrintUsageAndExitTwo) {
  // The first entry spells out its type because the list's element type cannot be deduced from
  // bare braces. The entries with a single word leave out the option's value.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--autoplay", "nobody"}, {"--autoplay"}, {"--matches", "0"}, {"--matches", "two"},
        {"--matches", "-3"}, {"--skill", "master"}, {"--skill"}}) {
    const ProcessResult run = RunGame(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
    EXPECT_NE(run.err.find("--skill"), std::string::npos) << "usage expected";
  }
}

}  // namespace
}  // namespace stonewall::testing
