#pragma once

namespace engine {

class ResourceStore;

// Applies the content's "Settings/Physics" (gravity, trigger queries, the layer
// matrix) to the current physics world; a missing file keeps the defaults.
// A broken file throws ContentError naming it.
void LoadPhysicsSettings(ResourceStore& store);

}  // namespace engine
