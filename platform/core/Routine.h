#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <utility>

#include "platform/core/RecyclingHeap.h"

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until, Child };
  Kind kind = Kind::None;
  float seconds = 0.0f;              // for Seconds / RealSeconds
  std::function<bool()> condition;   // for Until
  std::coroutine_handle<> child;     // for Child
};

// A routine: a C++20 coroutine that the engine resumes once per frame or after
// the wait it asks for. It runs its first step inside the call that starts it.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    promise_type* parent = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames come from the recycling heap: a routine started every few frames
    // reuses the frame of the last one of its size.
    static void* operator new(std::size_t size) {
      void* frame = RecyclingHeap::Shared().Allocate(size);
      if (!frame) throw std::bad_alloc();
      return frame;
    }
    static void operator delete(void* frame) { RecyclingHeap::Shared().Free(frame); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a nested step: the parent resumes when it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(Handle parent) noexcept {
    handle_.promise().parent = &parent.promise();
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0.0f, {}, handle_};
  }
  void await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
template <RoutineWait::Kind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait{K, 0.0f, {}, {}}; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame, after Update.
struct NextFrame : detail::SimpleWait<RoutineWait::Kind::NextFrame> {};
// Resume at the end of this frame, after rendering.
struct EndOfFrame : detail::SimpleWait<RoutineWait::Kind::EndOfFrame> {};

// Resume once this many seconds of game time have passed.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Seconds, seconds, {}, {}};
  }
  void await_resume() const noexcept {}
};

// Resume once this many seconds of real (unscaled) time have passed.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = RoutineWait{RoutineWait::Kind::RealSeconds, seconds, {}, {}};
  }
  void await_resume() const noexcept {}
};

// Resume in the first frame (after Update) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) { h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0.0f, condition, {}}; }
  void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped.
struct RoutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
