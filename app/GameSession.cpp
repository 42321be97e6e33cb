#include "app/GameSession.h"

#include <filesystem>
#include <iostream>
#include <random>

#include "app/Autopilot.h"
#include "app/CloseSignals.h"
#include "app/ContentStartup.h"
#include "app/EventLog.h"
#include "app/GameDevices.h"
#include "app/MatchCounter.h"
#include "app/PrefsSession.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/prefs/DataDirectoryLock.h"
#include "platform/prefs/PreferencesError.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"

namespace stonewall::app {

GameSession::GameSession(const Options& options) : options_(options) {}

GameSession::~GameSession() {
  // The game's objects go before the engine, the engine before the saved data.
  autopilot_.reset();
  matches_.reset();
  eventLog_.reset();
  engine_.reset();
  prefs_.reset();
  dataLock_.reset();
}

std::optional<int> GameSession::Start() {
  engine::BuildInfo::debugBuild = options_.debug;
  if (options_.seed) engine::Random::InitState(*options_.seed);
  dataLock_ = std::make_unique<engine::DataDirectoryLock>(options_.dataDir);
  if (dataLock_->takenByAnother()) {
    std::cerr << "stonewall: " << dataLock_->problem() << '\n';
    return 1;
  }
  try {
    prefs_ = std::make_unique<PrefsSession>(std::filesystem::path(options_.dataDir) / "prefs.sqlite3");
  } catch (const engine::PreferencesError& error) {
    std::cerr << "stonewall: cannot open the saved data: " << error.what() << '\n';
    return 1;
  }
  // Nothing is drawn without a window: animators skip the poses nobody would see.
  engine::AnimationSystem::SetPosesShownInNewSystems(!options_.headless);
  engine_ = std::make_unique<engine::Engine>();
  if (!StartContent(*engine_, options_)) return 1;

  eventLog_ = std::make_unique<EventLog>(options_.logEvents);
  matches_ = std::make_unique<MatchCounter>();
  // It plays through the input phase, as the devices do in a window.
  if (options_.autoplay != AutoplayMode::Off) {
    autopilot_ = std::make_unique<Autopilot>(options_.autoplay, options_.skill,
                                             options_.seed ? *options_.seed : static_cast<int>(std::random_device{}()));
  }
  if (auto exitCode = OpenDevices(*engine_, options_)) return exitCode;
  CatchCloseSignals();

  // The first scene of the build holds the boot object, which starts the game
  // (or the showroom's stage).
  engine_->scenes().LoadSceneAsync(0, engine::LoadSceneMode::Single);
  engine_->scenes().CompletePending();
  return std::nullopt;
}

bool GameSession::CloseAsked() {
  engine::Renderer* renderer = engine_->FindModule<engine::Renderer>();
  return CloseSignalled() || (renderer && renderer->quitRequested());
}

bool GameSession::RunFrame(float step) {
  if (options_.frames && frame_ >= *options_.frames) return false;
  if (CloseAsked()) {
    // Closing the game is a loss of focus first, as on a phone.
    engine_->SendApplicationFocus(false);
    return false;
  }
  engine_->Tick(step);
  ++frame_;
  // The result state has booked and saved the match within the frame.
  return !(options_.matches && matches_->count() >= *options_.matches);
}

void GameSession::ExcludeFromFrameTimes(std::chrono::steady_clock::duration idle) {
  if (engine::Renderer* renderer = engine_->FindModule<engine::Renderer>()) renderer->frameTimes().ExcludeIdle(idle);
}

int GameSession::Finish() {
  engine::Renderer* renderer = engine_ ? engine_->FindModule<engine::Renderer>() : nullptr;
  if (!options_.headless && renderer && eventLog_) eventLog_->FrameStats(renderer->frameTimes().Summary());
  if (!options_.screenshot.empty() && renderer && !renderer->FinishScreenshots()) {
    std::cerr << "stonewall: the screenshot \"" << options_.screenshot << "\" could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace stonewall::app
