#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/content/Sprite.h"

namespace engine {

// A corner of a UI triangle: screen pixels from the lower-left corner; texture
// coordinates with (0, 0) at the picture's first (top) row's left end and v growing
// down the rows, as Sprite stores them; a colour with straight (not premultiplied)
// alpha, the canvas groups' alpha already applied.
struct UIVertex {
  glm::vec2 position{0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};
};

// A run of triangles sharing one picture (none: plain colour; the font atlas is a
// picture too, white with the glyph coverage in alpha).
struct UIDrawCommand {
  std::shared_ptr<const Sprite> texture;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;  // three per triangle
};

// Everything the UI draws in one frame, back to front, for a renderer to draw over
// the 3D picture with alpha blending and no depth test. Its buffers keep their
// capacity from frame to frame.
struct UIDrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UIDrawCommand> commands;

  void Clear();
  std::size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
