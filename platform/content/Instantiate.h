#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <type_traits>

#include "platform/content/Prefab.h"
#include "platform/core/GameObject.h"

namespace engine {

// Copies an object tree (a template's or a live object's) into the parent's scene,
// under the parent, or at the root of the active scene. References inside the tree
// point at the copy's objects, references outside it keep their targets. Awake and
// OnEnable of the copy's active objects run before the call returns; an inactive
// original gives an inactive copy, not woken.
//
// Under a parent the copy keeps the original's local position, rotation and scale;
// at a scene's root it takes the original's world position and rotation.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

// Copies the component's object and returns the copy's matching component.
Component& InstantiateComponent(const Component& original, Transform* parent, const glm::vec3* position,
                                const glm::quat* rotation);

template <typename T>
  requires std::is_base_of_v<Component, T>
T& Instantiate(const T& componentOnOriginal, Transform* parent = nullptr) {
  return dynamic_cast<T&>(InstantiateComponent(componentOnOriginal, parent, nullptr, nullptr));
}
template <typename T>
  requires std::is_base_of_v<Component, T>
T& Instantiate(const T& componentOnOriginal, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr) {
  return dynamic_cast<T&>(InstantiateComponent(componentOnOriginal, parent, &position, &rotation));
}

// Null when the prefab is empty or its root has no T.
template <typename T>
T* Instantiate(const Prefab<T>& prefab, Transform* parent = nullptr) {
  T* original = prefab.Get();
  return original ? &Instantiate(*original, parent) : nullptr;
}
template <typename T>
T* Instantiate(const Prefab<T>& prefab, const glm::vec3& position, const glm::quat& rotation,
               Transform* parent = nullptr) {
  T* original = prefab.Get();
  return original ? &Instantiate(*original, position, rotation, parent) : nullptr;
}

}  // namespace engine
