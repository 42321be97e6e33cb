/*
 * Registers the component for content and exposes its single colour field to field visitors.
 */
#include "platform/render/SilhouetteRenderer.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SilhouetteRenderer)

void SilhouetteRenderer::Visit(FieldVisitor& visitor) { visitor.Field("color", color); }

}  // namespace engine
