#pragma once
#include <string>

#include "platform/core/Subscription.h"

namespace engine {
class Scene;
struct FrameTimeSummary;
}

namespace stonewall::app {

// With --log-events: one JSON object per line on stdout for every state
// entered, every level scene loaded and every match that ends (with the kills of
// each side and the buildings the player raised), and a windowed
// run's frame times at its end.
class EventLog {
 public:
  explicit EventLog(bool enabled);
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // The closing line of a windowed run: how long its frames took.
  void FrameStats(const engine::FrameTimeSummary& summary);

 private:
  void StateEntered(const std::string& state);
  void SceneLoaded(engine::Scene& scene);
  // Told as a result state is entered, before it books the result: the saved
  // level number is still the one the match was played at.
  void MatchEnded();

  bool enabled_;
  engine::Subscription stateEntered_;
  engine::Subscription sceneLoaded_;
};

}  // namespace stonewall::app
