#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/physics/PhysicsSettings.h"

namespace engine {

// Reads the settings file's JSON, resolving layer names with the current layer
// names. Throws ContentError naming `file`, the JSON path and the fault.
PhysicsSettings PhysicsSettingsFromJson(const nlohmann::json& document,
                                        const std::string& file = "Settings/Physics.json");

}  // namespace engine
