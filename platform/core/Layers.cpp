/*
 * Keeps one process-wide table of layer names and turns names into indices or bit masks by linear
 * search. Lookups and changes all go through Names(), so a rename shows in the next lookup.
 */
#include "platform/core/Layers.h"

namespace engine {

std::array<std::string, Layers::Count>& Layers::Names() {
  static std::array<std::string, Count> names = [] {
    std::array<std::string, Count> defaults{};
    defaults[0] = "Default";
    defaults[1] = "TransparentFX";
    defaults[2] = "Ignore Raycast";
    defaults[4] = "Water";
    defaults[5] = "UI";
    return defaults;
  }();
  return names;
}

int Layers::NameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  // When two layers share a name, the lowest index wins.
  for (int i = 0; i < Count; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= Count) return none;
  return Names()[static_cast<std::size_t>(layer)];
}

int Layers::GetMask(std::initializer_list<const char*> names) {
  int mask = 0;
  for (const char* name : names) {
    const int layer = NameToLayer(name);
    // Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48. Layer 31 sets the sign bit, so
    // a mask can be negative.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < Count) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void Layers::ResetToDefaults() {
  auto& names = Names();
  names = {};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
}

}  // namespace engine
