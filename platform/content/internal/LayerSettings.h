#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Names layers from a settings document, {"layers": {"8": "Ground", ...}}. The
// built-in layers keep their names; a name may name one layer only. Throws
// ContentError naming `file`.
void ApplyLayerSettings(const nlohmann::json& document, const std::string& file);

}  // namespace engine
