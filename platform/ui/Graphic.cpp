/*
 * Passes a graphic's colour and pointer setting to the visitor, without its tint.
 */
#include "platform/ui/Graphic.h"

#include "platform/content/FieldVisitor.h"

namespace engine {

void Graphic::Visit(FieldVisitor& visitor) {
  visitor.Field("color", color);
  visitor.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
