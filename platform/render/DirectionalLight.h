#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

// The scene's one sun: it shines along its object's forward (+Z) axis. The
// ambient light it names fills the shade. With several enabled, the first wins.
class DirectionalLight : public Behaviour {
 public:
  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;
  glm::vec4 ambientColor{0.42f, 0.45f, 0.52f, 1.0f};

  void Visit(FieldVisitor& visitor) override;

  glm::vec3 direction() const;  // where the light travels, unit length
};

}  // namespace engine
