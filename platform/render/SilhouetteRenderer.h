#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// Keeps a model in sight behind whatever stands between it and the camera: the
// parts of every opaque shape on this object and below it that something else
// hides are drawn in one flat colour over the obstacle (the player's character
// behind a pillar). The shapes' own overlaps never show it.
class SilhouetteRenderer final : public Behaviour {
 public:
  // Flat and unlit; alpha blends it over the obstacle (overlapping hidden parts add up).
  glm::vec4 color{0.25f, 0.55f, 0.95f, 1.0f};

  void Visit(FieldVisitor& visitor) override;
};

}  // namespace engine
