#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace engine::coretest {

// Hook calls in the order they happened, as "<recorder>:<Hook>".
using HookLog = std::vector<std::string>;

// A behaviour that writes every lifecycle hook it receives to a shared log and
// then runs the action a test attached to that hook.
class Recorder : public Behaviour {
 public:
  Recorder(HookLog& log, std::string label) : log_(&log), label_(std::move(label)) {}

  // Runs `action` each time `hook` ("Awake", "Update", ...) is called, after logging it;
  // an empty action removes it.
  void On(const std::string& hook, std::function<void()> action) { actions_[hook] = std::move(action); }
  const std::string& label() const { return label_; }

  void Awake() override { Hit("Awake"); }
  void OnEnable() override { Hit("OnEnable"); }
  void Start() override { Hit("Start"); }
  void FixedUpdate() override { Hit("FixedUpdate"); }
  void Update() override { Hit("Update"); }
  void LateUpdate() override { Hit("LateUpdate"); }
  void OnDisable() override { Hit("OnDisable"); }
  void OnDestroy() override { Hit("OnDestroy"); }

 private:
  void Hit(const std::string& hook) {
    log_->push_back(label_ + ":" + hook);
    auto it = actions_.find(hook);
    if (it == actions_.end() || !it->second) return;
    auto action = it->second;  // the action may replace itself
    action();
  }

  HookLog* log_;
  std::string label_;
  std::map<std::string, std::function<void()>> actions_;
};

inline long CountOf(const HookLog& log, const std::string& entry) {
  return std::count(log.begin(), log.end(), entry);
}

}  // namespace engine::coretest
