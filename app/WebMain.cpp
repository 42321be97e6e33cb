// The browser build's entry point. Under node a headless run plays straight
// through, as on the desktop; in a page the game runs one frame per display
// frame, driven by the page (platform/app/web/BrowserLoop).
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>

#include "app/GameRunner.h"
#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "platform/app/web/BrowserLoop.h"
#include "platform/core/Engine.h"

namespace {

// Where the page's loader put the content (--preload-file).
constexpr const char* kContentDir = "/content";

int RunInPage(const stonewall::app::Options& options) {
  // All of it lives as long as the page, off main's stack.
  static stonewall::app::Options pageOptions;
  static std::unique_ptr<stonewall::app::GameSession> session;
  static std::unique_ptr<stonewall::app::FramePacer> pacer;
  pageOptions = options;
  session = std::make_unique<stonewall::app::GameSession>(pageOptions);
  if (auto exitCode = session->Start()) return *exitCode;
  // Only its steps: the browser paces the frames.
  pacer = std::make_unique<stonewall::app::FramePacer>(pageOptions);
  engine::RunBrowserFrames(
      [] {
        try {
          return session->RunFrame(pacer->NextStep());
        } catch (const std::exception& error) {
          std::cerr << "stonewall: " << error.what() << '\n';
          return false;
        }
      },
      [] {
        session->Finish();
        std::cout << "stonewall: the run is over" << std::endl;
      },
      pageOptions.dataDir);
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
