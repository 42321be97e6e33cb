#pragma once

namespace engine {

// What the last frame drew: shapes and spots by pass, UI triangles, and the GL
// draw calls of all of them.
struct RenderStats {
  int opaque = 0;
  int merged = 0;  // shapes drawn within merged static meshes
  int transparent = 0;
  int silhouettes = 0;  // hidden-part twins of marked models
  int shadows = 0;
  int particles = 0;
  int uiTriangles = 0;
  int uiTextures = 0;  // sprites holding a GPU texture after the frame
  int drawCalls = 0;
};

}  // namespace engine
