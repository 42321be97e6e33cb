#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::Visit(FieldVisitor& visitor) { visitor.Field("text", text); }

}  // namespace engine
