#pragma once
#include <optional>
#include <type_traits>

#include <glm/vec3.hpp>

#include "platform/tween/Tween.h"

namespace engine {

// A tween of a value reached through a setter: scale, opacity, any float.
// Its start is read through the getter when the delay is over, or given up front.
template <typename T>
class ValueTween final : public Tween {
 public:
  using Getter = Callable<T()>;
  // A float goes by value, so a Callable<void(float)> is taken as it is, not wrapped.
  using Setter = Callable<void(std::conditional_t<std::is_scalar_v<T>, T, const T&>)>;

  ValueTween(Getter getter, Setter setter, T to, float duration, const Object* target);
  ValueTween(T from, T to, Setter setter, float duration, const Object* target);

  // The start value (meaningful once it has started) and the end value.
  const T& from() const { return from_; }
  const T& to() const { return to_; }
  // Hands on values kept within [0, 1] (an opacity under an overshooting ease).
  ValueTween& ClampToUnit() {
    clampToUnit_ = true;
    return *this;
  }

 private:
  void Begin() override;
  void Apply(float position) override;

  Getter getter_;
  Setter setter_;
  T from_;
  T to_;
  bool clampToUnit_ = false;
};

extern template class ValueTween<float>;
extern template class ValueTween<glm::vec3>;

}  // namespace engine
