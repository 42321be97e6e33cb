#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class Font;

struct TextStyle {
  float fontSize = 32.0f;  // units per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;  // times the font's line height
  bool wrap = false;         // break lines at spaces to stay within the rectangle's width

  bool operator==(const TextStyle&) const = default;
};

// One glyph's picture placed in a rectangle's space.
struct GlyphQuad {
  Rect box;
  glm::vec2 uvLowerLeft{0.0f};
  glm::vec2 uvUpperRight{0.0f};
};

// Places UTF-8 text in a rectangle: lines broken at '\n' (and, wrapping, at the
// last space that keeps a line within the width), each line aligned on its own,
// the block of lines aligned vertically. Appends the glyphs that draw to `glyphs`.
void LayoutText(const Font& font, std::string_view text, const TextStyle& style, const Rect& rect,
                std::vector<GlyphQuad>& glyphs);

// The width of the widest line and the height of the block of lines (0 by 0 for no
// text); wrapWidth above 0 breaks lines as LayoutText does.
glm::vec2 MeasureText(const Font& font, std::string_view text, float fontSize, float lineSpacing = 1.0f,
                      float wrapWidth = 0.0f);

}  // namespace engine
