/*
 * Breaks text into lines and places a quad for each drawn glyph, or only measures it. PlaceLines
 * does both: it walks the characters with a pen x and a baseline that starts at 0, wraps at spaces
 * where it can, and aligns each line sideways as it ends. LayoutText then shifts its glyphs
 * vertically, since the block's height is known only once the lines are counted. MeasureText runs
 * the same walk without glyphs, so both break lines by the same rules.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace engine {
namespace {

// Lays out lines from a top baseline at y = 0, each line's glyphs shifted into
// place as the line ends. Returns the number of lines; `widest` gets the widest.
int PlaceLines(const Font& font, std::string_view text, const TextStyle& style, const Rect& rect,
               std::vector<GlyphQuad>* glyphs, float& widest) {
  const float size = style.fontSize;
  const float lineAdvance = font.lineHeight() * size * style.lineSpacing;
  // Zero stands for no wrapping, so a rectangle without width does not wrap either.
  const float wrapWidth = style.wrap ? rect.width : 0.0f;
  const std::size_t firstQuad = glyphs ? glyphs->size() : 0;

  int lines = 0;
  float x = 0.0f;
  float baseline = 0.0f;
  std::size_t lineStart = firstQuad;  // first glyph of the current line
  const Font::Glyph* previous = nullptr;
  bool lineHasText = false;
  // The last space of the line: the line's width before it, and where the next word starts.
  bool spaceSeen = false;
  float widthBeforeSpace = 0.0f, wordStartX = 0.0f;
  std::size_t wordStart = 0;

  auto endLine = [&](float width, std::size_t end) {
    if (glyphs) {
      float offset = rect.x;
      // The alignments count in rows of three: MiddleRight, 5, is column 2 here and row 1 in
      // LayoutText.
      const int column = static_cast<int>(style.alignment) % 3;
      if (column == 1) offset += (rect.width - width) * 0.5f;
      if (column == 2) offset += rect.width - width;
      for (std::size_t i = lineStart; i < end; ++i) {
        (*glyphs)[i].box.x += offset;
      }
    }
    widest = std::max(widest, width);
    ++lines;
    baseline -= lineAdvance;
    lineStart = end;
    spaceSeen = false;
  };
  auto count = [&] { return glyphs ? glyphs->size() : 0; };

  for (std::size_t at = 0; at < text.size();) {
    // Moves the index past the character; the loop has no step of its own.
    const char32_t character = NextUtf8Character(text, at);
    if (character == U'\r') continue;
    if (character == U'\n') {
      endLine(x, count());
      x = 0.0f;
      previous = nullptr;
      lineHasText = false;
      continue;
    }
    const Font::Glyph& glyph = font.GlyphFor(character);
    float kern = previous ? font.Kerning(*previous, glyph) * size : 0.0f;
    const float advance = glyph.advance * size;
    // Spaces may overhang the edge, and a line's first character stays even if it is too wide, as
    // a new line would give it no more room.
    if (wrapWidth > 0.0f && character != U' ' && lineHasText && x + kern + advance > wrapWidth) {
      // With characters ten units wide and a width of 45, "ab cd" overflows at d: the line ends at
      // 20, c moves from 30 to 0 and d follows at 10.
      if (spaceSeen) {
        // The word under way moves down to the next line.
        const std::size_t tail = wordStart;
        const float shift = wordStartX;
        endLine(widthBeforeSpace, tail);
        if (glyphs) {
          for (std::size_t i = tail; i < glyphs->size(); ++i) {
            (*glyphs)[i].box.x -= shift;
            (*glyphs)[i].box.y -= lineAdvance;
          }
        }
        x -= shift;
      } else {
        endLine(x, count());
        x = 0.0f;
        previous = nullptr;
        kern = 0.0f;
      }
    }
    if (character == U' ') {
      spaceSeen = true;
      widthBeforeSpace = x;
      wordStartX = x + kern + advance;
      wordStart = count();
    }
    if (glyphs && glyph.drawn) {
      GlyphQuad quad;
      const glm::vec2 low = glm::vec2(x + kern, baseline) + glyph.boxMin * size;
      const glm::vec2 high = glm::vec2(x + kern, baseline) + glyph.boxMax * size;
      quad.box = Rect::MinMax(low, high);
      // The glyph names its top-left and bottom-right texture corners, the quad its lower-left and
      // upper-right, so the v values change places.
      quad.uvLowerLeft = {glyph.uvTopLeft.x, glyph.uvBottomRight.y};
      quad.uvUpperRight = {glyph.uvBottomRight.x, glyph.uvTopLeft.y};
      glyphs->push_back(quad);
    }
    x += kern + advance;
    previous = &glyph;
    lineHasText = true;
  }
  // Text ending in a line break gets an empty last line, so a letter and a break count as two
  // lines; empty text has none.
  if (lineHasText || lines > 0) endLine(x, count());
  return lines;
}

float BlockHeight(const Font& font, int lines, const TextStyle& style) {
  if (lines == 0) return 0.0f;
  // Line spacing only stretches the steps between baselines, so it does not affect a single line.
  return (font.ascent() - font.descent()) * style.fontSize +
         static_cast<float>(lines - 1) * font.lineHeight() * style.fontSize * style.lineSpacing;
}

}  // namespace

void LayoutText(const Font& font, std::string_view text, const TextStyle& style, const Rect& rect,
                std::vector<GlyphQuad>& glyphs) {
  const std::size_t first = glyphs.size();
  float widest = 0.0f;
  const int lines = PlaceLines(font, text, style, rect, &glyphs, widest);
  const float height = BlockHeight(font, lines, style);
  const int row = static_cast<int>(style.alignment) / 3;
  // In a rectangle from 0 to 100, a block 40 high has its top at 100, 70 or 40 for the upper,
  // middle and lower rows.
  float top = rect.y + rect.height;
  if (row == 1) top = rect.y + (rect.height + height) * 0.5f;
  if (row == 2) top = rect.y + height;
  const float firstBaseline = top - font.ascent() * style.fontSize;
  // Starts at first, so quads already in the vector stay where they are.
  for (std::size_t i = first; i < glyphs.size(); ++i) glyphs[i].box.y += firstBaseline;
}

glm::vec2 MeasureText(const Font& font, std::string_view text, float fontSize, float lineSpacing, float wrapWidth) {
  TextStyle style;
  style.fontSize = fontSize;
  style.lineSpacing = lineSpacing;
  style.wrap = wrapWidth > 0.0f;
  Rect rect;
  rect.width = wrapWidth;
  float widest = 0.0f;
  const int lines = PlaceLines(font, text, style, rect, nullptr, widest);
  return {widest, BlockHeight(font, lines, style)};
}

}  // namespace engine
