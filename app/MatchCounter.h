#pragma once
#include <string>

#include "platform/core/Subscription.h"

namespace stonewall::app {

// Counts finished matches: entries into the win and game-over states.
class MatchCounter {
 public:
  MatchCounter();
  MatchCounter(const MatchCounter&) = delete;
  MatchCounter& operator=(const MatchCounter&) = delete;

  long count() const { return count_; }

 private:
  void StateEntered(const std::string& state);

  long count_ = 0;
  engine::Subscription subscription_;
};

}  // namespace stonewall::app
