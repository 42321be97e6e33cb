#include "app/GameRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/Autopilot.h"
#include "app/EventLog.h"
#include "framework/debug/DebugPanelView.h"
#include "game/flow/GameStateMachine.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/app/BuildInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentError.h"
#include "platform/content/ResourceStore.h"
#include "platform/physics/PhysicsContent.h"
#include "platform/core/Engine.h"
#include "platform/debug/ImGuiOverlay.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"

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

// Counts finished matches: entries into the win and game-over states.
class MatchCounter {
 public:
  MatchCounter() { GameStateMachine::OnStateEntered.Subscribe(this, &MatchCounter::StateEntered); }
  ~MatchCounter() { GameStateMachine::OnStateEntered.Unsubscribe(this, &MatchCounter::StateEntered); }
  MatchCounter(const MatchCounter&) = delete;
  MatchCounter& operator=(const MatchCounter&) = delete;

  long count() const { return count_; }

 private:
  void StateEntered(const std::string& state) {
    if (state == "WinState" || state == "GameOverState") ++count_;
  }

  long count_ = 0;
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
    engine::LoadPhysicsSettings(store);
    // The showroom is a stage of its own, outside the game's build.
    engine.scenes().SetBuildScenes(options.showroom ? std::vector<std::string>{"Showroom"} : store.LoadBuildList());
  } catch (const engine::ContentError& error) {
    std::cerr << "stonewall: broken content: " << error.what() << '\n';
    return 1;
  }
  engine.scenes().SetSceneBuilder([&store](engine::Scene& scene) { store.BuildScene(scene); });
  engine.Module<engine::AnalyticsClient>().SetDataDir(options.dataDir);

  EventLog eventLog(options.logEvents);
  MatchCounter matches;
  // It plays through the input phase, as the devices do in a window.
  std::unique_ptr<Autopilot> autopilot;
  if (options.autoplay != AutoplayMode::Off) {
    autopilot = std::make_unique<Autopilot>(options.autoplay, options.skill,
                                            options.seed ? *options.seed : static_cast<int>(std::random_device{}()));
  }
  engine::Screen::width = options.width;
  engine::Screen::height = options.height;
  engine::Renderer& renderer = engine.Module<engine::Renderer>();
  if (!options.headless) {
    engine::WindowSettings window;
    window.width = options.width;
    window.height = options.height;
    if (!renderer.CreateWindow(window)) {
      std::cerr << "stonewall: no window could be opened (try --headless)\n";
      return 1;
    }
    // Made after the renderer so that they let go of its window first.
    engine.Module<engine::InputSystem>().Attach(*renderer.window());
    engine.Module<engine::AudioSystem>().UseSdlAudio(renderer.window());
    if (options.debug) {
      auto& overlay = engine.Module<engine::ImGuiOverlay>();
      if (overlay.Attach(renderer)) overlay.AddPanel(&korva::DebugPanelView::DrawCurrent);
    }
    if (!options.screenshot.empty()) {
      renderer.RequestScreenshot({options.screenshot, options.screenshotFrame.value_or(engine::ScreenshotRequest::kLastFrame)});
    }
  } else if (!options.screenshot.empty()) {
    std::cerr << "stonewall: --screenshot needs a window: leave out --headless (SDL_VIDEODRIVER=offscreen needs no display)\n";
    return 2;
  }

  std::signal(SIGINT, RequestClose);
  std::signal(SIGTERM, RequestClose);

  // The first scene of the build holds the boot object, which starts the game
  // (or the showroom's stage).
  engine.scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
  engine.scenes().CompletePending();

  using Clock = std::chrono::steady_clock;
  const auto frameDuration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.frameTime));
  const bool realTime = !options.headless && !options.frameTimeGiven;
  auto lastFrame = Clock::now();
  auto nextFrame = lastFrame;
  for (long frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (closeRequested || renderer.quitRequested()) {
      // Closing the game is a loss of focus first, as on a phone.
      engine.SendApplicationFocus(false);
      break;
    }
    float frameTime = options.frameTime;
    if (realTime) {
      const auto now = Clock::now();
      // A stall (a dragged window, a debugger) must not become one giant step.
      frameTime = std::clamp(std::chrono::duration<float>(now - lastFrame).count(), 0.001f, 0.1f);
      lastFrame = now;
    }
    engine.Tick(frameTime);
    // The result state has booked and saved the match within the frame.
    if (options.matches && matches.count() >= *options.matches) break;
    if (!options.headless) {
      // At most one frame per frame time, also where there is no vsync (offscreen).
      nextFrame = std::max(nextFrame + frameDuration, Clock::now() - frameDuration);
      std::this_thread::sleep_until(nextFrame);
    }
  }
  if (!options.screenshot.empty() && !renderer.FinishScreenshots()) {
    std::cerr << "stonewall: the screenshot \"" << options.screenshot << "\" could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace stonewall::app
