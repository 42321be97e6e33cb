/*
 * Names a material's colour, lighting and transparency fields to a visitor, one call each.
 */
#include "platform/render/Material.h"

#include "platform/content/FieldVisitor.h"

namespace engine {

void Material::Visit(FieldVisitor& visitor) {
  visitor.Field("color", color);
  visitor.Field("lit", lit);
  visitor.Field("transparent", transparent);
}

}  // namespace engine
