#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// A weak, checked reference to a scene object or component: reads as null once
// the target has been destroyed. Use it for anything kept beyond one call.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : target_(other.RawUnchecked()), token_(other.Token()) {}

  void Reset(T* target = nullptr) {
    target_ = target;
    token_.reset();
    if (!target) return;
    const Object* object = AsObject(target);
    token_ = object ? object->AliveToken() : ImmortalToken();
  }

  T* Get() const { return target_ && !token_.expired() ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  // For conversions between reference types only.
  T* RawUnchecked() const { return target_; }
  const std::weak_ptr<const void>& Token() const { return token_; }

 private:
  static const Object* AsObject(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target;
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }

  // Targets that are not scene objects (services) live for the whole run.
  static std::weak_ptr<const void> ImmortalToken() {
    static const std::shared_ptr<const void> immortal = std::make_shared<char>(0);
    return immortal;
  }

  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace engine
