/*
 * Empties the buffers for a new frame; the screen size stays as it was.
 */
#include "platform/ui/UIDrawList.h"

namespace engine {

void UIDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

}  // namespace engine
