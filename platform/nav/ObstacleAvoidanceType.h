#pragma once

namespace engine {

// How hard an agent works at steering around other agents: None walks straight
// through them; Low to High sample more candidate velocities each frame.
enum class ObstacleAvoidanceType { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

}  // namespace engine
