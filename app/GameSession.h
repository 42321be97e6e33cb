#pragma once
#include <chrono>
#include <memory>
#include <optional>

#include "app/Options.h"

namespace engine {
class DataDirectoryLock;
class Engine;
}

namespace stonewall::app {

class Autopilot;
class EventLog;
class MatchCounter;
class PrefsSession;

// One run of the game, frame by frame, so that a desktop loop and a browser's
// frame callback drive it alike:
//   GameSession session(options);
//   if (auto code = session.Start()) return *code;
//   while (session.RunFrame(step)) wait;
//   return session.Finish();
class GameSession {
 public:
  explicit GameSession(const Options& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the saved data, the content and the devices and loads the boot scene.
  // Returns an exit code when the run cannot start (the reason is on stderr).
  std::optional<int> Start();
  // Runs one frame of `step` seconds; false once the run is over (frame or
  // match limit, window closed, close signal).
  bool RunFrame(float step);
  // Time between frames spent waiting (the pacing sleep), kept out of the
  // window's frame times.
  void ExcludeFromFrameTimes(std::chrono::steady_clock::duration idle);
  // Writes what was asked for at the end (a windowed run's frame times, the
  // screenshot); the run's exit code.
  int Finish();

 private:
  bool CloseAsked();

  const Options& options_;
  std::unique_ptr<engine::DataDirectoryLock> dataLock_;
  std::unique_ptr<PrefsSession> prefs_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<EventLog> eventLog_;
  std::unique_ptr<MatchCounter> matches_;
  std::unique_ptr<Autopilot> autopilot_;
  long frame_ = 0;
};

}  // namespace stonewall::app
