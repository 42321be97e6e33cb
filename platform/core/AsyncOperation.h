#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A scene load or unload in progress; it completes between frames.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Called once when the operation completes (at once if it already has).
  void OnCompleted(std::function<void()> callback) {
    if (done_) {
      callback();
    } else {
      completed_.push_back(std::move(callback));
    }
  }

  void Complete() {
    done_ = true;
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& callback : callbacks) callback();
  }

 private:
  bool done_ = false;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
