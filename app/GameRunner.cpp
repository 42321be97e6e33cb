#include "app/GameRunner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/EventLog.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/app/BuildInfo.h"
#include "platform/content/ContentError.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/random/Random.h"

namespace stonewall::app {
namespace {

std::atomic<bool> closeRequested{false};

void RequestClose(int) { closeRequested = true; }

// Keeps the preferences store open for the run and closes it after the game.
struct PrefsSession {
  explicit PrefsSession(const std::filesystem::path& file) {
    engine::PlayerPrefs::UseStore(std::make_shared<engine::PreferencesStore>(file));
  }
  ~PrefsSession() { engine::PlayerPrefs::UseStore(nullptr); }
};

}  // namespace

int RunGame(const Options& options) {
  namespace fs = std::filesystem;
  engine::BuildInfo::debugBuild = options.debug;
  if (options.seed) engine::Random::InitState(*options.seed);

  std::optional<PrefsSession> prefs;
  try {
    prefs.emplace(fs::path(options.dataDir) / "prefs.sqlite3");
  } catch (const engine::PreferencesError& error) {
    std::cerr << "stonewall: cannot open the saved data: " << error.what() << '\n';
    return 1;
  }

  engine::Engine engine;
  engine::ResourceStore& store = engine.Module<engine::ResourceStore>();
  try {
    store.SetRoot(options.contentDir);
    store.ValidateAll();
    engine.scenes().SetBuildScenes(store.LoadBuildList());
  } catch (const engine::ContentError& error) {
    std::cerr << "stonewall: broken content: " << error.what() << '\n';
    return 1;
  }
  engine.scenes().SetSceneBuilder([&store](engine::Scene& scene) { store.BuildScene(scene); });
  engine.Module<engine::AnalyticsClient>().SetDataDir(options.dataDir);

  EventLog eventLog(options.logEvents);
  if (!options.headless) {
    std::cerr << "stonewall: this build has no window yet; running without one in real time\n";
  }

  std::signal(SIGINT, RequestClose);
  std::signal(SIGTERM, RequestClose);

  // The first scene of the build holds the boot object, which starts the game.
  engine.scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
  engine.scenes().CompletePending();

  const auto frameDuration = std::chrono::duration<double>(options.frameTime);
  auto nextFrame = std::chrono::steady_clock::now();
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (closeRequested) {
      // Closing the game is a loss of focus first, as on a phone.
      engine.SendApplicationFocus(false);
      break;
    }
    engine.Tick(options.frameTime);
    if (!options.headless) {
      nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameDuration);
      std::this_thread::sleep_until(nextFrame);
    }
  }
  return 0;
}

}  // namespace stonewall::app
