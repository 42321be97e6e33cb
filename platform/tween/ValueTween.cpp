/*
 * Mixes a start and an end value by the eased fraction and passes the result to a setter.
 */
#include "platform/tween/ValueTween.h"

#include <glm/common.hpp>
#include <stdexcept>

namespace engine {

// from_ holds `to` only until Begin replaces it with the getter's value.
template <typename T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, T to, float duration, const Object* target)
    : Tween(duration, target), getter_(std::move(getter)), setter_(std::move(setter)), from_(to), to_(to) {
  if (!getter_ || !setter_) throw std::invalid_argument("a value tween needs a getter and a setter");
}

template <typename T>
ValueTween<T>::ValueTween(T from, T to, Setter setter, float duration, const Object* target)
    : Tween(duration, target), setter_(std::move(setter)), from_(from), to_(to) {
  if (!setter_) throw std::invalid_argument("a value tween needs a setter");
}

template <typename T>
void ValueTween<T>::Begin() {
  if (getter_) from_ = getter_();
}

template <typename T>
void ValueTween<T>::Apply(float position) {
  // An overshooting ease takes position past 1: going from 0 to 1, a position of 1.1 gives 1.1,
  // which the clamp turns into 1.
  const T value = from_ + (to_ - from_) * position;
  setter_(clampToUnit_ ? glm::clamp(value, T(0.0f), T(1.0f)) : value);
}

template class ValueTween<float>;
template class ValueTween<glm::vec3>;

}  // namespace engine
