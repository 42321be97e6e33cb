#include "platform/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  // Keeps the vectors' storage: a frame's lists are refilled every frame.
  opaque.clear();
  statics.clear();
  silhouetted.clear();
  silhouettes.clear();
  transparent.clear();
  shadows.clear();
  particles.clear();
  particleSystems.clear();
  hasCamera = false;
  viewport = glm::ivec4(0);
  clearsColor = true;
}

}  // namespace engine
