#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace engine {

// One callable of an event. Two handlers made from the same object and member
// function are equal; a handler whose object has been destroyed is skipped.
// A member handler holds its object and method in place (making, copying and
// comparing one allocates nothing); copies of a free-standing one share its callable.
template <typename... Args>
class Handler {
 public:
  Handler() = default;

  template <typename T, typename Method>
  Handler(T* receiver, Method method) : receiver_(receiver), callMember_(&CallMember<T, Method>) {
    static_assert(std::is_member_function_pointer_v<Method>);
    static_assert(sizeof(Method) <= sizeof(methodKey_));
    static_assert(std::is_trivially_copyable_v<Method>);
    std::memcpy(methodKey_.data(), &method, sizeof(Method));
    if constexpr (std::is_polymorphic_v<T>) {
      if (auto* object = dynamic_cast<const Object*>(receiver)) {
        token_ = object->AliveToken();
        watchesLife_ = true;
      }
    }
  }

  // A free-standing callable. `identity` makes handlers equal for unsubscribing:
  // handlers with the same non-null identity are equal; without one, a handler
  // equals only its own copies.
  explicit Handler(std::function<void(Args...)> fn, const void* identity = nullptr)
      : receiver_(identity), call_(std::make_shared<const std::function<void(Args...)>>(std::move(fn))) {
    if (!identity) {
      static unsigned long long nextUnique = 1;
      const unsigned long long unique = nextUnique++;
      std::memcpy(methodKey_.data(), &unique, sizeof(unique));
    }
  }

  bool IsAlive() const { return !watchesLife_ || !token_.expired(); }
  void operator()(Args... args) const {
    if (callMember_) {
      callMember_(*this, std::forward<Args>(args)...);
    } else {
      (*call_)(std::forward<Args>(args)...);
    }
  }
  bool operator==(const Handler& other) const {
    return receiver_ == other.receiver_ && methodKey_ == other.methodKey_;
  }

 private:
  template <typename T, typename Method>
  static void CallMember(const Handler& handler, Args... args) {
    Method method;
    std::memcpy(&method, handler.methodKey_.data(), sizeof(Method));
    T* receiver = const_cast<T*>(static_cast<const T*>(handler.receiver_));
    (receiver->*method)(std::forward<Args>(args)...);
  }

  const void* receiver_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> methodKey_{};
  void (*callMember_)(const Handler&, Args...) = nullptr;
  std::shared_ptr<const std::function<void(Args...)>> call_;
  std::weak_ptr<const void> token_;
  bool watchesLife_ = false;
};

// The one event mechanism of the game: subscribe appends, unsubscribe removes
// the last equal handler, invoke calls a snapshot of the list in order.
// Listen subscribes too and returns a Subscription that unsubscribes the
// handler when it goes (or is cancelled), so a listener needs no Unsubscribe
// call of its own; a subscription that outlives its list does nothing.
template <typename... Args>
class HandlerList {
 public:
  using HandlerType = Handler<Args...>;

  HandlerList() = default;
  // A copy holds the same handlers; subscriptions stay with the original.
  HandlerList(const HandlerList& other) : handlers_(other.handlers_) {}
  HandlerList& operator=(const HandlerList& other) {
    handlers_ = other.handlers_;
    return *this;
  }

  void Subscribe(HandlerType handler) {
    handlers_.push_back(std::move(handler));
    // The outermost invoke's snapshot grows with the list, here rather than in
    // the first invoke of a match.
    if (handlers_.size() > kOnStack) {
      if (snapshots_.empty()) snapshots_.push_back(std::make_unique<std::vector<HandlerType>>());
      snapshots_.front()->reserve(handlers_.capacity());
    }
  }
  [[nodiscard]] Subscription Listen(HandlerType handler) {
    Subscribe(handler);
    return Subscription([alive = std::weak_ptr<HandlerList*>(self_), handler = std::move(handler)] {
      if (auto list = alive.lock()) (*list)->Unsubscribe(handler);
    });
  }
  template <typename T, typename Method>
  [[nodiscard]] Subscription Listen(T* receiver, Method method) {
    return Listen(HandlerType(receiver, method));
  }
  template <typename T, typename Method>
  void Subscribe(T* receiver, Method method) { Subscribe(HandlerType(receiver, method)); }

  void Unsubscribe(const HandlerType& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == handler) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  template <typename T, typename Method>
  void Unsubscribe(T* receiver, Method method) { Unsubscribe(HandlerType(receiver, method)); }

  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    // A few handlers are copied onto the stack (copies share their callables).
    if (handlers_.size() <= kOnStack) {
      std::array<HandlerType, kOnStack> few;
      const std::size_t count = handlers_.size();
      std::copy(handlers_.begin(), handlers_.end(), few.begin());
      for (std::size_t i = 0; i < count; ++i) {
        if (few[i].IsAlive()) few[i](args...);
      }
      return;
    }
    // More go in a buffer kept for this depth of nested invokes, so an invoke
    // allocates nothing once the buffers have grown.
    if (snapshots_.size() <= depth_) snapshots_.push_back(std::make_unique<std::vector<HandlerType>>());
    std::vector<HandlerType>& snapshot = *snapshots_[depth_];
    snapshot.assign(handlers_.begin(), handlers_.end());
    struct Depth {
      std::size_t& depth;
      std::vector<HandlerType>& snapshot;
      ~Depth() {
        snapshot.clear();
        --depth;
      }
    } depth{++depth_, snapshot};
    for (const HandlerType& handler : snapshot) {
      if (handler.IsAlive()) handler(args...);
    }
  }

  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  std::size_t Count() const { return handlers_.size(); }

 private:
  static constexpr std::size_t kOnStack = 4;

  std::vector<HandlerType> handlers_;
  mutable std::vector<std::unique_ptr<std::vector<HandlerType>>> snapshots_;
  mutable std::size_t depth_ = 0;
  // Lets subscriptions know whether this list is still there.
  std::shared_ptr<HandlerList*> self_ = std::make_shared<HandlerList*>(this);
};

}  // namespace engine
