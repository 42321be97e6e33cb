#pragma once
#include <filesystem>
#include <memory>

namespace engine {

class PreferencesStore;

// Opens the game's preferences file. One that is damaged (random bytes, cut
// short) is moved aside next to itself as "<name>.damaged-<UTC time>" (its
// journal with it) and a fresh file takes its place, with a warning naming
// both; nothing is deleted. Any other failure throws PreferencesError.
std::shared_ptr<PreferencesStore> OpenPreferencesMovingDamagedAside(const std::filesystem::path& file);

}  // namespace engine
