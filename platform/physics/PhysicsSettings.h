#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace engine {

// Project-wide physics settings: gravity, whether queries see triggers, and the
// layer collision matrix (which pairs of layers touch at all). By default every
// pair collides. Content keeps them in Settings/Physics.json:
//
//   {"gravity": [0, -9.81, 0], "queriesHitTriggers": true,
//    "ignore": [["Building", "Building"], ["WorldUI", "Default"]]}
//
// Every key is optional; layers are named as Settings/Layers.json names them
// (read by PhysicsSettingsFromJson).
class PhysicsSettings {
 public:
  PhysicsSettings();

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;

  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  // Whether colliders on the two layers may touch (false for layers out of range).
  bool LayersCollide(int layerA, int layerB) const;
  bool SameLayerMatrix(const PhysicsSettings& other) const { return masks_ == other.masks_; }

 private:
  // Bit b of masks_[a]: layers a and b collide.
  std::array<std::uint32_t, 32> masks_;
};

}  // namespace engine
