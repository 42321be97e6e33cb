#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/core/RecyclingHeap.h"

namespace engine {

template <typename Signature>
class Callable;

// A callable that tweens keep: a function, lambda or std::function, held in place
// when it fits kInPlace bytes (a lambda of a few pointers and values), otherwise
// in a block of the recycling heap. Either way a tween made every few frames
// takes nothing new from the heap once play has warmed up. Move-only; empty
// when made from nullptr or an empty std::function.
template <typename R, typename... Args>
class Callable<R(Args...)> {
 public:
  static constexpr std::size_t kInPlace = 48;

  Callable() = default;
  Callable(std::nullptr_t) {}

  template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Callable> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Callable(F&& callable) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const Fn&>) {
      if (!static_cast<bool>(callable)) return;
    }
    if constexpr (FitsInPlace<Fn>()) {
      new (storage_) Fn(std::forward<F>(callable));
      ops_ = &kInPlaceOps<Fn>;
    } else {
      void* block = RecyclingHeap::Shared().Allocate(sizeof(Fn));
      if (!block) throw std::bad_alloc();
      *reinterpret_cast<Fn**>(storage_) = new (block) Fn(std::forward<F>(callable));
      ops_ = &kOnHeapOps<Fn>;
    }
  }

  Callable(Callable&& other) noexcept { MoveFrom(other); }
  Callable& operator=(Callable&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  Callable(const Callable&) = delete;
  Callable& operator=(const Callable&) = delete;
  ~Callable() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->call(storage_, std::forward<Args>(args)...); }

  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    R (*call)(const void* storage, Args... args);
    void (*move)(void* to, void* from);  // leaves `from` destroyed
    void (*destroy)(void* storage);
  };

  template <typename Fn>
  static constexpr bool FitsInPlace() {
    return sizeof(Fn) <= kInPlace && alignof(Fn) <= alignof(std::max_align_t) &&
           std::is_nothrow_move_constructible_v<Fn>;
  }

  template <typename Fn>
  static constexpr Ops kInPlaceOps{
      [](const void* storage, Args... args) -> R {
        return std::invoke(*const_cast<Fn*>(static_cast<const Fn*>(storage)), std::forward<Args>(args)...);
      },
      [](void* to, void* from) {
        new (to) Fn(std::move(*static_cast<Fn*>(from)));
        static_cast<Fn*>(from)->~Fn();
      },
      [](void* storage) { static_cast<Fn*>(storage)->~Fn(); }};

  template <typename Fn>
  static constexpr Ops kOnHeapOps{
      [](const void* storage, Args... args) -> R {
        return std::invoke(**static_cast<Fn* const*>(storage), std::forward<Args>(args)...);
      },
      [](void* to, void* from) { *static_cast<Fn**>(to) = *static_cast<Fn**>(from); },
      [](void* storage) {
        Fn* callable = *static_cast<Fn**>(storage);
        callable->~Fn();
        RecyclingHeap::Shared().Free(callable);
      }};

  void MoveFrom(Callable& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(storage_, other.storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }

  alignas(std::max_align_t) mutable unsigned char storage_[kInPlace];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
