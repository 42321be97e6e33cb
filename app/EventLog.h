#pragma once
#include <string>

#include "platform/core/HandlerList.h"

namespace engine {
class Scene;
}

namespace stonewall::app {

// With --log-events: one JSON object per line on stdout for every state
// entered and every level scene loaded.
class EventLog {
 public:
  explicit EventLog(bool enabled);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

 private:
  void StateEntered(const std::string& state);
  void SceneLoaded(engine::Scene& scene);

  bool enabled_;
};

}  // namespace stonewall::app
