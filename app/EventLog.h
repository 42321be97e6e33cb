#pragma once
#include <string>

#include "platform/core/HandlerList.h"

namespace engine {
class Scene;
}

namespace stonewall::app {

// With --log-events: one JSON object per line on stdout for every state
// entered, every level scene loaded and every match that ends (with the kills of
// each side and the buildings the player raised).
class EventLog {
 public:
  explicit EventLog(bool enabled);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

 private:
  void StateEntered(const std::string& state);
  void SceneLoaded(engine::Scene& scene);
  // Told as a result state is entered, before it books the result: the saved
  // level number is still the one the match was played at.
  void MatchEnded();

  bool enabled_;
};

}  // namespace stonewall::app
