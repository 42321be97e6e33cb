/*
 * Runs the game with a window under changed environment variables and checks what it says when the
 * display or the sound device is absent. Each test clears or sets the SDL variables itself, so the
 * result does not hang on the machine it runs on. All the checks read the exit code and stderr of
 * a short run.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameProcess.h"

namespace stonewall::testing {
namespace {

TEST(WindowedRunTest, WithoutADisplayAWindowedRunSaysSoAndStops) {
  TempDataDir data;
  // All three variables are removed, because any one of them could still lead SDL to a video
  // driver. The message has to name both ways out: --headless and the offscreen driver.
  const ProcessResult run = RunGameWithEnvironment({"-u", "SDL_VIDEODRIVER", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"},
                                                   {"--frames", "5", "--data-dir", data.str()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << run.err;
}

TEST(WindowedRunTest, TheOffscreenDriverStillDrawsWhenAskedFor) {
  TempDataDir data;
  // DISPLAY is removed so that a real screen cannot serve the run in place of the offscreen
  // driver.
  const ProcessResult run = RunGameWithEnvironment({"-u", "DISPLAY", "SDL_VIDEODRIVER=offscreen"},
                                                   {"--frames", "5", "--dt", "0.02", "--data-dir", data.str()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("on offscreen"), std::string::npos) << run.err;
}

// ALSA prints a screenful of its own while it looks for a card that is not
// there; the game says once, in its own words, that it plays silently.
TEST(WindowedRunTest, ASoundDeviceThatDoesNotOpenLeavesOneLineOnStderr) {
  TempDataDir data;
  const ProcessResult run =
      RunGameWithEnvironment({"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=/nonexistent"},
                             {"--frames", "5", "--dt", "0.02", "--data-dir", data.str()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
  std::size_t audioLines = 0;
  // Counts each place where "audio:" appears. Exactly one is wanted: none would mean the silence
  // went unreported, and more would mean it was repeated.
  for (std::size_t at = run.err.find("audio:"); at != std::string::npos; at = run.err.find("audio:", at + 1)) {
    ++audioLines;
  }
  EXPECT_EQ(audioLines, 1u) << run.err;
}

}  // namespace
}  // namespace stonewall::testing
