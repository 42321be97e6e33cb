#pragma once
#include <array>
#include <initializer_list>
#include <string>

namespace engine {

// The 32 named object layers of the game (names come from content), and masks of them.
class Layers {
 public:
  static constexpr int Count = 32;

  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  static const std::string& LayerToName(int layer);
  static int GetMask(std::initializer_list<const char*> names);
  static bool InMask(int layer, int mask) { return layer >= 0 && layer < Count && (mask & (1 << layer)) != 0; }

  static void SetName(int layer, std::string name);
  // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static void ResetToDefaults();

 private:
  static std::array<std::string, Count>& Names();
};

}  // namespace engine
