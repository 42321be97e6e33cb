#pragma once
#include <glm/glm.hpp>

namespace engine {

// What the renderer uses where the scenes say nothing.
struct RenderSettings {
  // Blob shadows lie on this horizontal plane (the level's ground).
  float blobShadowGroundHeight = 0.0f;
  // Darkness at the centre of a blob shadow of an object resting on the ground.
  float blobShadowOpacity = 0.45f;
  // A shadow fades out as its object rises this high above the ground.
  float blobShadowFadeHeight = 3.0f;
  // Lighting of a scene without a DirectionalLight.
  glm::vec3 defaultLightDirection{-0.3f, -1.0f, 0.45f};
  glm::vec3 defaultLightColor{1.0f};
  glm::vec3 defaultAmbient{0.45f};
  // Draws each frame straight into the window where it has a depth buffer,
  // saving the copy from the renderer's own target. Such frames cannot be read
  // back: while a screenshot is asked for, frames still go through the target.
  bool drawIntoWindow = false;
  // The picture when no camera is enabled.
  glm::vec4 noCameraColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
