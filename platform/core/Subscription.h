#pragma once
#include <functional>
#include <utility>

namespace engine {

// A subscription that ends itself: made by HandlerList::Listen, it unsubscribes
// its handler when it is destroyed, reassigned or cancelled, and does nothing
// once the list is gone. Move-only; keep it as a member of the listener.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      cancel_ = std::exchange(other.cancel_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Cancel(); }

  // Unsubscribes now (once); later calls do nothing.
  void Cancel() {
    if (auto cancel = std::exchange(cancel_, {})) cancel();
  }
  // Subscribed and not yet cancelled.
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

}  // namespace engine
