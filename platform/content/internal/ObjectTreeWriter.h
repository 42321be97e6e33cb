#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace engine {

// Writes an object tree in the template format that ObjectTreeReader reads back to
// the same tree (for tools). Every field is written. Throws std::invalid_argument for
// what a template cannot hold: references outside the tree or with an ambiguous
// path, assets not from the store, components of unregistered types, unnamed layers.
nlohmann::json WriteTemplate(const GameObject& root);

}  // namespace engine
