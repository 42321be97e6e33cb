/*
 * Builds a run of the game once and then advances it one frame per call. Start fills Parts step by
 * step, from the saved data and engine through content, listeners, window and devices to the boot
 * scene, and stops with exit code 1 at the first step that fails. Frame may be called only after
 * Start has returned no exit code, since it uses the engine and match counter made there.
 */
#include "app/WebPageRun.h"

#include <filesystem>
#include <iostream>
#include <random>

#include "app/Autopilot.h"
#include "app/EventLog.h"
#include "framework/debug/DebugPanelView.h"
#include "game/flow/GameStateMachine.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/app/BuildInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentError.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Engine.h"
#include "platform/debug/ImGuiOverlay.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsContent.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace stonewall::app {

// Everything a run holds, in the order it is made (and let go of in reverse).
struct WebPageRun::Parts {
  // Installs the store for the whole process and takes it out again on destruction. As the first
  // member of Parts it is destroyed last, so the store is still installed while the engine shuts
  // down.
  struct Prefs {
    explicit Prefs(const std::filesystem::path& file) {
      engine::PlayerPrefs::UseStore(std::make_shared<engine::PreferencesStore>(file));
    }
    ~Prefs() { engine::PlayerPrefs::UseStore(nullptr); }
  };
  // Finished matches: entries into the win and game-over states.
  struct Matches {
    // The event is given this object's address, so the object must stay where it was made; that is
    // why copying is deleted and Parts holds it by pointer.
    Matches() { GameStateMachine::OnStateEntered.Subscribe(this, &Matches::Entered); }
    ~Matches() { GameStateMachine::OnStateEntered.Unsubscribe(this, &Matches::Entered); }
    Matches(const Matches&) = delete;
    Matches& operator=(const Matches&) = delete;
    void Entered(const std::string& state) {
      if (state == "WinState" || state == "GameOverState") ++count;
    }
    long count = 0;
  };

  std::unique_ptr<Prefs> prefs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<EventLog> eventLog;
  std::unique_ptr<Matches> matches;
  std::unique_ptr<Autopilot> autopilot;
};

WebPageRun::WebPageRun(const Options& options) : options_(options), parts_(std::make_unique<Parts>()) {}

WebPageRun::~WebPageRun() = default;

std::optional<int> WebPageRun::Start() {
  engine::BuildInfo::debugBuild = options_.debug;
  if (options_.seed) engine::Random::InitState(*options_.seed);
  try {
    // If opening throws, prefs stays null and nothing after it has been made.
    parts_->prefs = std::make_unique<Parts::Prefs>(std::filesystem::path(options_.dataDir) / "prefs.sqlite3");
  } catch (const engine::PreferencesError& error) {
    std::cerr << "stonewall: cannot open the saved data: " << error.what() << '\n';
    return 1;
  }
  parts_->engine = std::make_unique<engine::Engine>();
  engine::Engine& engine = *parts_->engine;
  engine::ResourceStore& store = engine.Module<engine::ResourceStore>();
  try {
    store.SetRoot(options_.contentDir);
    store.ValidateAll();
    engine::LoadPhysicsSettings(store);
    engine.scenes().SetBuildScenes(options_.showroom ? std::vector<std::string>{"Showroom"} : store.LoadBuildList());
  } catch (const engine::ContentError& error) {
    std::cerr << "stonewall: broken content: " << error.what() << '\n';
    return 1;
  }
  // The builder keeps a reference to the engine's own store module, not to a local object, so it
  // stays usable after Start returns.
  engine.scenes().SetSceneBuilder([&store](engine::Scene& scene) { store.BuildScene(scene); });
  engine.Module<engine::AnalyticsClient>().SetDataDir(options_.dataDir);
  parts_->eventLog = std::make_unique<EventLog>(options_.logEvents);
  // Subscribed before the boot scene loads, so no state entered from then on is missed.
  parts_->matches = std::make_unique<Parts::Matches>();
  if (options_.autoplay != AutoplayMode::Off) {
    // With a seed of 7 both the game's random numbers and the autopilot start from 7; without one
    // the autopilot differs from run to run.
    parts_->autopilot = std::make_unique<Autopilot>(
        options_.autoplay, options_.skill, options_.seed ? *options_.seed : static_cast<int>(std::random_device{}()));
  }
  engine::Screen::width = options_.width;
  engine::Screen::height = options_.height;
  engine::Renderer& renderer = engine.Module<engine::Renderer>();
  engine::WindowSettings window;
  window.width = options_.width;
  window.height = options_.height;
  if (!renderer.CreateWindow(window)) {
    std::cerr << "stonewall: no WebGL 2 context could be made in this page\n";
    return 1;
  }
  // Input and audio both take the renderer's window, so they can only follow a successful
  // CreateWindow.
  engine.Module<engine::InputSystem>().Attach(*renderer.window());
  engine.Module<engine::AudioSystem>().UseSdlAudio(renderer.window());
  if (options_.debug) {
    auto& overlay = engine.Module<engine::ImGuiOverlay>();
    if (overlay.Attach(renderer)) overlay.AddPanel(&korva::DebugPanelView::DrawCurrent);
  }
  engine.scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
  engine.scenes().CompletePending();
  return std::nullopt;
}

bool WebPageRun::Frame(float step) {
  // The frame limit is tested before the tick and the match limit after it: with a limit of 3
  // frames, calls one to three tick and the fourth returns false untouched, while the frame that
  // finishes the last match returns false itself.
  if (options_.frames && frame_ >= *options_.frames) return false;
  ++frame_;
  parts_->engine->Tick(step);
  return !(options_.matches && parts_->matches->count >= *options_.matches);
}

}  // namespace stonewall::app
