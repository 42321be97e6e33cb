/*
 * Reads the physics settings from the resource store, parses them and applies them to the current
 * world in one call.
 */
#include "platform/physics/PhysicsContent.h"

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/ResourceStore.h"
#include "platform/physics/internal/PhysicsSettingsJson.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void LoadPhysicsSettings(ResourceStore& store) {
  constexpr const char* kPath = "Settings/Physics";
  const auto text = store.LoadText(kPath);
  if (!text) return;
  // The false argument makes parse return a discarded value instead of throwing, so bad syntax
  // surfaces as the ContentError below.
  const auto document = nlohmann::json::parse(text->text(), nullptr, false);
  if (document.is_discarded()) throw ContentError("Settings/Physics.json", "", "not valid JSON");
  PhysicsWorld::Current().SetSettings(PhysicsSettingsFromJson(document));
}

}  // namespace engine
