#pragma once
#include <memory>
#include <string>

#include "platform/render/ShaderSource.h"

namespace engine {

struct UIDrawList;

// The UI's share of the GL work: draws a UI draw list over whatever the bound
// framebuffer holds, in screen pixels from the lower-left corner, blending
// straight alpha with no depth test and no culling. Each sprite is packed once
// into the shared atlas (a texture of its own when too large) and kept there
// while the sprite lives; a null picture samples the atlas's white. A packed
// picture is read from one level of the atlas, the one nearest its size on
// screen. Neighbouring runs of triangles that end up on the same texture and
// level go in one draw.
// Needs the renderer's current GL context for its whole life.
class GlUiPass {
 public:
  explicit GlUiPass(GlslDialect dialect);
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // False when the shader could not be made; error() says why.
  bool ok() const;
  const std::string& error() const;

  // Draws the list into the bound framebuffer and viewport; returns the draw calls made.
  int Draw(const UIDrawList& list);
  // Sprites that have a texture now.
  int textureCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
