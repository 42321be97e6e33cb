#pragma once

namespace engine {

// What a pointer did, as the platform's input reports it.
enum class PointerPhase { Down, Move, Up };

}  // namespace engine
