#pragma once
#include <type_traits>
#include <typeindex>

#include "platform/core/Component.h"

namespace engine {

// The per-frame hooks a component takes part in, as bits (1 FixedUpdate,
// 2 Update, 4 LateUpdate), worked out from its type: a hook counts when the
// type or one of its bases between it and Component overrides it. Component's
// own hooks are private, so an override cannot call them; this function is a
// friend of Component to look at them.
template <typename T>
constexpr unsigned char FrameHooksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  using BaseHook = void (Component::*)();
  unsigned char hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), BaseHook>) hooks |= 1;
  if constexpr (!std::is_same_v<decltype(&T::Update), BaseHook>) hooks |= 2;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), BaseHook>) hooks |= 4;
  return hooks;
}

// The engine registers a component under the hooks noted for its exact type.
// GameObject::AddComponent<T> and the content registry note every type they
// make; a type made some other way takes part in all three hooks.
void NoteFrameHooks(std::type_index type, unsigned char hooks);
unsigned char FrameHooksFor(const Component& component);

template <typename T>
void NoteFrameHooks() {
  NoteFrameHooks(typeid(T), FrameHooksOf<T>());
}

}  // namespace engine
