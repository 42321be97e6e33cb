#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/content/FieldVisitor.h"

namespace engine {

// How written fields name what they refer to.
struct FieldWriteContext {
  // Content files: an object's path from the root of what is written (throws when it has none).
  std::function<std::string(const GameObject&)> pathOf;
};

// Writes what `visit` names as a JSON object of fields, in the shape ReadFields reads.
// Throws std::invalid_argument for what a content file cannot hold (an asset that
// did not come from the store, a reference with no path).
nlohmann::json WriteFields(FieldWriteContext& context, const std::function<void(FieldVisitor&)>& visit);

// The shortest decimal that reads back as the same float (0.1f is written 0.1).
double ShortestDouble(float value);

}  // namespace engine
