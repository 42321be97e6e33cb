#pragma once
#include <optional>
#include <string>
#include <vector>

namespace stonewall::app {

// Who plays with --autoplay: the autopilot picks this side on the start screen.
enum class AutoplayMode { Off, Killer, Survivor, Alternate };
// How well it plays: as well as it can, or like a new player.
enum class AutoplaySkill { Expert, Novice };

// What the command line asked for.
struct Options {
  bool headless = false;
  float frameTime = 1.0f / 60.0f;
  bool frameTimeGiven = false;  // --dt given: windowed runs then step by it too, for reproducible frames
  std::optional<long> frames;  // end the run after this many frames
  std::optional<long> matches;  // end the run after this many finished matches (wins or losses)
  AutoplayMode autoplay = AutoplayMode::Off;
  AutoplaySkill skill = AutoplaySkill::Expert;
  std::optional<int> seed;
  std::string dataDir;     // resolved: never empty after parsing
  std::string contentDir;  // resolved: never empty after parsing
  bool logEvents = false;
  bool debug = false;
  bool showroom = false;  // --showroom: the skins, badges, effects and widgets on one stage
  int width = 540;   // --size WxH: the window's (or headless screen's) size in pixels
  int height = 960;
  std::string screenshot;         // --screenshot FILE
  std::optional<long> screenshotFrame;  // --screenshot-frame N (default: the last frame)

  // The prefs subcommand: "dump", "get", "set" or "reset", with its arguments.
  std::string prefsAction;
  std::vector<std::string> prefsArguments;
};

// Parses the arguments. On --help prints usage and returns exit code 0; on a
// wrong option prints usage to stderr and returns 2; otherwise returns nothing.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace stonewall::app
