#pragma once

namespace engine {

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // as PhysicsSettings::queriesHitTriggers says (true unless content changes it)
  Ignore,
  Collide,
};

}  // namespace engine
