#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {

class UIGeometryWriter;

// Something a UI element draws in its rectangle: a colour, and whether it catches
// pointers (ray casts see only graphics that do).
class Graphic : public Behaviour {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  void Visit(FieldVisitor& visitor) override;

  // Multiplies the colour as drawn without changing it (a button's pressed look).
  const glm::vec4& tint() const { return tint_; }
  void SetTint(const glm::vec4& value) { tint_ = value; }
  glm::vec4 drawnColor() const { return color * tint_; }

  // Writes the graphic's triangles for its rectangle (own space, canvas units).
  virtual void Emit(UIGeometryWriter& writer, const Rect& rect) = 0;

 private:
  glm::vec4 tint_{1.0f};
};

}  // namespace engine
