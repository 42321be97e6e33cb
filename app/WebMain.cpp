// The browser build's entry point. Under node a headless run plays straight
// through, as on the desktop; in a page the game runs one frame per display
// frame, driven by the page (platform/app/web/BrowserLoop).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "app/GameRunner.h"
#include "app/WebPageRun.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "platform/app/web/BrowserLoop.h"
#include "platform/core/Engine.h"

namespace {

// Where the page's loader put the content (--preload-file).
constexpr const char* kContentDir = "/content";

int RunInPage(const stonewall::app::Options& options) {
  using Clock = std::chrono::steady_clock;
  // Both live as long as the page.
  static std::unique_ptr<stonewall::app::WebPageRun> run;
  static Clock::time_point lastFrame;
  run = std::make_unique<stonewall::app::WebPageRun>(options);
  if (auto exitCode = run->Start()) return *exitCode;
  lastFrame = Clock::now();
  engine::RunBrowserFrames(
      [options] {
        float step = options.frameTime;
        if (!options.frameTimeGiven) {
          // Real time, as in a window; a stall (a hidden page) is not one giant step.
          const Clock::time_point now = Clock::now();
          step = std::clamp(std::chrono::duration<float>(now - lastFrame).count(), 0.001f, 0.1f);
          lastFrame = now;
        }
        try {
          return run->Frame(step);
        } catch (const std::exception& error) {
          std::cerr << "stonewall: " << error.what() << '\n';
          return false;
        }
      },
      [] { std::cout << "stonewall: the run is over" << std::endl; }, options.dataDir);
  return 0;
}

}  // namespace

// The page calls this when it is hidden (0) or shown again (1): losing focus
// saves the game, as on a phone, and the saved data is written back at once.
extern "C" void stonewall_web_focus(int hasFocus) {
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine::Current().SendApplicationFocus(hasFocus != 0);
  if (!hasFocus) engine::PersistSavedData();
}

int main(int argc, char** argv) {
  setenv("STONEWALL_CONTENT", kContentDir, 0);
  stonewall::app::Options options;
  if (auto exitCode = stonewall::app::ParseCommandLine(argc, argv, options)) return *exitCode;
  try {
    if (!options.prefsAction.empty()) return stonewall::app::RunPrefsCommand(options);
    if (options.headless) return stonewall::app::RunGame(options);
    return RunInPage(options);
  } catch (const std::exception& error) {
    std::cerr << "stonewall: " << error.what() << '\n';
    return 1;
  }
}
