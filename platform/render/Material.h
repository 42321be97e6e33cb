#pragma once
#include <glm/glm.hpp>

namespace engine {

class FieldVisitor;

// How a surface looks: a colour (its alpha matters only when transparent), lit
// by the scene's light or shown flat.
struct Material {
  glm::vec4 color{1.0f};
  bool lit = true;
  // Drawn after everything opaque, far to near, blended by alpha (fading marks).
  bool transparent = false;

  void Visit(FieldVisitor& visitor);
};

}  // namespace engine
