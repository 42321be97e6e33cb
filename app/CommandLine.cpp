/*
 * Fills Options from the arguments, with CLI11 doing the parsing and the value checks. Some
 * options bind straight to Options fields; others go through locals and are copied after a
 * successful parse, so Options can be partly filled when parsing fails. An exit code comes back
 * when the program should stop (0 after help, 2 after an error), and nullopt when it should go on.
 */
#include "BuildPaths.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Options.h"

namespace stonewall::app {
namespace {

std::string DefaultDataDir() {
  // An empty variable counts as unset; otherwise the data would land in "/stonewall" at the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/stonewall";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/stonewall";
  return ".stonewall";
}

std::string DefaultContentDir(const char* argv0) {
  // Taken as it stands, without a check that the directory exists.
  if (const char* env = std::getenv("STONEWALL_CONTENT"); env && *env) return env;
  namespace fs = std::filesystem;
  std::error_code error;
  // The error_code overload keeps a failed lookup from throwing; the folder part of argv0 is used
  // instead.
  const fs::path exe = fs::canonical("/proc/self/exe", error);
  const fs::path exeDir = error ? fs::path(argv0).parent_path() : exe.parent_path();
  // The installed layout comes first: /usr/bin gives /usr/share/stonewall/content. A content
  // folder beside the executable is next.
  for (const fs::path& candidate : {exeDir / "../share/stonewall/content", exeDir / "content"}) {
    if (fs::is_directory(candidate, error)) return candidate.lexically_normal().string();
  }
  return STONEWALL_SOURCE_CONTENT_DIR;
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App cli{"Stonewall: run from the killer, or hunt the survivors.", "stonewall"};
  cli.set_help_flag("-h,--help", "Print this help and exit");
  cli.add_flag("--headless", options.headless, "Run without a window, sound card or GPU");
  auto* dtOption = cli.add_option("--dt", options.frameTime, "Frame time in seconds (default 1/60; windows use real time)")
                       ->check(CLI::PositiveNumber);
  // Parsed into a local so that options.frames changes only when the option is given.
  long frames = 0;
  auto* framesOption = cli.add_option("--frames", frames, "End the run after N frames")->check(CLI::PositiveNumber);
  long matches = 0;
  auto* matchesOption =
      cli.add_option("--matches", matches, "End the run after N finished matches")->check(CLI::PositiveNumber);
  std::string autoplay;
  cli.add_option("--autoplay", autoplay, "Let the autopilot play: killer, survivor or alternate")
      ->check(CLI::IsMember({"killer", "survivor", "alternate"}));
  std::string skill = "expert";
  cli.add_option("--skill", skill, "How well the autopilot plays: novice (like a new player) or expert (default)")
      ->check(CLI::IsMember({"novice", "expert"}));
  int seed = 0;
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the game's random numbers");
  cli.add_option("--data-dir", options.dataDir, "Where prefs.sqlite3 and analytics.jsonl live");
  cli.add_option("--content-dir", options.contentDir, "Root of the game's content");
  cli.add_flag("--log-events", options.logEvents, "Print one JSON line per game event on stdout");
  cli.add_flag("--debug", options.debug, "Show the debug panel");
  cli.add_flag("--showroom", options.showroom, "Open the showroom: every skin, badge, effect and widget");
  std::string size;
  cli.add_option("--size", size, "Window size in pixels (default 540x960)")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // `rest` catches trailing text: "540x960" reads three items and passes, while
            // "540x960p" reads four and fails.
            if (std::sscanf(value.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
              return "expected WIDTHxHEIGHT, each from 64 to 8192";
            }
            // For a CLI11 validator an empty string means the value is valid; any other text is
            // the error message.
            return {};
          },
          "WxH"));
  auto* screenshotOption = cli.add_option("--screenshot", options.screenshot, "Write a PNG of a frame to FILE");
  long screenshotFrame = 0;
  cli.add_option("--screenshot-frame", screenshotFrame, "The frame to capture (default: the last one)")
      ->check(CLI::PositiveNumber)
      ->needs(screenshotOption);

  CLI::App* prefs = cli.add_subcommand("prefs", "Read or change the saved preferences");
  prefs->add_option("action", options.prefsAction, "dump | get KEY | set KEY VALUE | reset")
      ->required()
      ->check(CLI::IsMember({"dump", "get", "set", "reset"}));
  prefs->add_option("arguments", options.prefsArguments, "KEY, or KEY VALUE");
  // Bound to the same field as the main option, so it can stand before or after `prefs`.
  prefs->add_option("--data-dir", options.dataDir, "Where prefs.sqlite3 lives");

  try {
    cli.parse(argc, argv);
    // The count depends on the action: `prefs set KEY` has one argument where two are wanted and
    // is refused, while dump and reset take none.
    const std::size_t wanted = options.prefsAction == "get" ? 1 : options.prefsAction == "set" ? 2 : 0;
    if (*prefs && options.prefsArguments.size() != wanted) {
      // Thrown inside the try so that it ends like a parser error, with the message, the help and
      // exit code 2.
      throw CLI::ValidationError("prefs " + options.prefsAction,
                                 "takes " + std::to_string(wanted) + " argument" + (wanted == 1 ? "" : "s"));
    }
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler must stay first or a request for help
    // would be reported as an error.
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "stonewall: " << error.what() << "\n\n" << cli.help();
    return 2;
  }
  if (framesOption->count() > 0) options.frames = frames;
  if (matchesOption->count() > 0) options.matches = matches;
  if (autoplay == "killer") options.autoplay = AutoplayMode::Killer;
  if (autoplay == "survivor") options.autoplay = AutoplayMode::Survivor;
  if (autoplay == "alternate") options.autoplay = AutoplayMode::Alternate;
  options.skill = skill == "novice" ? AutoplaySkill::Novice : AutoplaySkill::Expert;
  // frameTime has a default, so only the option's count tells whether the user chose the value.
  options.frameTimeGiven = dtOption->count() > 0;
  // The validator has already accepted the form; `%*c` skips the separator without storing it, so
  // "540x960" sets 540 and 960.
  if (!size.empty()) std::sscanf(size.c_str(), "%d%*c%d", &options.width, &options.height);
  if (cli.count("--screenshot-frame") > 0) options.screenshotFrame = screenshotFrame;
  if (seedOption->count() > 0) options.seed = seed;
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  // Defaults fill only what is still empty, so --content-dir wins over STONEWALL_CONTENT.
  if (options.contentDir.empty()) options.contentDir = DefaultContentDir(argv[0]);
  return std::nullopt;
}

}  // namespace stonewall::app
