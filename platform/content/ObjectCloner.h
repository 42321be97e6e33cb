#pragma once
#include <memory>

#include "platform/core/GameObject.h"

namespace engine {

// Copies an object tree (a template's or a live one) as template objects, with each
// component's fields copied through its Visit. References to objects and components
// inside the tree point at their copies; references outside keep their targets;
// assets are shared. Throws ContentError for a component whose type is not registered.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace engine
