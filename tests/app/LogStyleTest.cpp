#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/GameProcess.h"

namespace stonewall::testing {
namespace {

// Every line the engine and the app write names its subsystem first
// ("window: ...", "saved data: ...", "stonewall: ..."); the framework's own
// texts ("KORVA FRAMEWORK: ...", "KorvaFW is Initialized") are kept as they are.
bool InHouseStyle(const std::string& line) {
  static const std::regex style(
      R"(^(warning: |error: )?(?!warning: |error: )([a-z][a-z ]*: .+|KORVA FRAMEWORK: .*|KorvaFW is Initialized)$)");
  return std::regex_match(line, style);
}

TEST(LogStyleTest, EveryLineOfARunNamesItsSubsystemFirst) {
  TempDataDir data;
  ASSERT_EQ(RunGame({"prefs", "set", "PlayerProgress", R"({"Money":-1,"LevelNumber":2,"LevelCount":2})",
                     "--data-dir", data.str()})
                .exitCode,
            0);
  // A windowed run (sound that does not open, a stored record that is refused) and a headless match.
  const ProcessResult windowed = RunGameWithEnvironment(
      {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/nonexistent"},
      {"--frames", "20", "--dt", "0.02", "--data-dir", data.str()});
  const ProcessResult match =
      RunGame({"--headless", "--autoplay", "survivor", "--matches", "1", "--seed", "3", "--data-dir", data.str()});
  ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
  ASSERT_EQ(match.exitCode, 0) << match.err;
  int lines = 0;
  for (const std::string& err : {windowed.err, match.err}) {
    std::istringstream in(err);
    for (std::string line; std::getline(in, line); ++lines) EXPECT_TRUE(InHouseStyle(line)) << line;
  }
  EXPECT_GE(lines, 3) << "the run said something: the window, the sound, the record";
}

TEST(LogStyleTest, TheStyleItselfTellsOffendersApart) {
  EXPECT_TRUE(InHouseStyle("warning: audio: no sound device opens (x); the game goes on without sound"));
  EXPECT_TRUE(InHouseStyle("stonewall: broken content: Scenes/Boot.json: /objects: no Boot component"));
  EXPECT_TRUE(InHouseStyle("KORVA FRAMEWORK:  Event (x) not found"));
  EXPECT_FALSE(InHouseStyle("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'"));
  EXPECT_FALSE(InHouseStyle("error: Scene 'x' couldn't be loaded"));
  EXPECT_FALSE(InHouseStyle("Can not play a disabled audio source"));
}

}  // namespace
}  // namespace stonewall::testing
