#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Names layers from a settings document, {"layers": {"8": "Ground", ...}}. The
// built-in layers keep their names; a name may name one layer only. Throws
// ContentError naming `file`.
void ApplyLayerSettings(const nlohmann::json& document, const std::string& file);

// The resource path of the layer settings (under the content root, ".json").
inline constexpr const char* kLayerSettingsPath = "Settings/Layers";

// The fault of a content file naming a layer that has no name: the names come
// from the layer settings, so it says which file names them and what it names.
std::string UnknownLayerFault(const std::string& name);

}  // namespace engine
