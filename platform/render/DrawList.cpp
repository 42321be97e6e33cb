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
  capsuleAspects.clear();
  // The first frame gives the lists room for a crowded arena, so they do not
  // grow in play when more comes into view than before.
  if (opaque.capacity() < kExpectedDraws) {
    opaque.reserve(kExpectedDraws);
    silhouetted.reserve(kExpectedDraws / 4);
    silhouettes.reserve(kExpectedDraws / 4);
    transparent.reserve(kExpectedDraws / 4);
    shadows.reserve(kExpectedDraws / 4);
    particles.reserve(kExpectedDraws);
    particleSystems.reserve(kExpectedDraws / 4);
    capsuleAspects.reserve(kExpectedDraws / 4);
  }
  hasCamera = false;
  viewport = glm::ivec4(0);
  clearsColor = true;
}

}  // namespace engine
