#include "app/EventLog.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "game/flow/GameStateMachine.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace stonewall::app {
namespace {
void PrintLine(const nlohmann::ordered_json& line) { std::cout << line.dump() << std::endl; }
}  // namespace

EventLog::EventLog(bool enabled) : enabled_(enabled) {
  if (!enabled_) return;
  GameStateMachine::OnStateEntered.Subscribe(this, &EventLog::StateEntered);
  engine::Engine::Current().scenes().sceneLoaded.Subscribe(this, &EventLog::SceneLoaded);
}

EventLog::~EventLog() {
  if (!enabled_) return;
  GameStateMachine::OnStateEntered.Unsubscribe(this, &EventLog::StateEntered);
  engine::Engine::Current().scenes().sceneLoaded.Unsubscribe(this, &EventLog::SceneLoaded);
}

void EventLog::StateEntered(const std::string& state) {
  PrintLine({{"event", "state"}, {"state", state}, {"frame", engine::Time::frameCount}, {"time", engine::Time::timeAsDouble}});
}

void EventLog::SceneLoaded(engine::Scene& scene) {
  if (scene.name().rfind("Level ", 0) != 0) return;
  PrintLine({{"event", "scene_loaded"}, {"scene", scene.name()}, {"frame", engine::Time::frameCount}});
}

}  // namespace stonewall::app
