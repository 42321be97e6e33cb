#pragma once

namespace engine {

// What the last frame drew: shapes and spots by pass, and the GL draw calls.
struct RenderStats {
  int opaque = 0;
  int transparent = 0;
  int shadows = 0;
  int particles = 0;
  int drawCalls = 0;
};

}  // namespace engine
