#pragma once
#include <optional>
#include <string>

namespace stonewall {

struct OneTimeActions;
struct PlayerProgress;
struct SkinProgress;

// What a stored record that reads well may still hold and the game cannot play
// with. Each returns the first such fault in words, or nothing for a sound
// record; the loader treats a faulty record as an unreadable one. Values the
// game never writes but can play with are kept (see the .cpp for each field).
std::optional<std::string> UnsoundField(const PlayerProgress& progress);
std::optional<std::string> UnsoundField(const SkinProgress& progress);
std::optional<std::string> UnsoundField(const OneTimeActions& actions);

}  // namespace stonewall
