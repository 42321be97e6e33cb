/*
 * Draws a text label as textured quads, one for each laid-out glyph. Emit lays the text out again
 * only if the font, text, style or rectangle changed, then sends the kept glyphs to the writer.
 * Colour is not among those conditions, as it is read at each drawing.
 */
#include "platform/ui/Text.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UIGeometryWriter.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

// The colour is an inherited member, so this class sets its own default here.
Text::Text() { color = glm::vec4(0.196f, 0.196f, 0.196f, 1.0f); }

void Text::Visit(FieldVisitor& visitor) {
  Graphic::Visit(visitor);
  visitor.Field("text", text);
  visitor.Field("fontSize", fontSize);
  visitor.Field("alignment", alignment);
  visitor.Field("lineSpacing", lineSpacing);
  visitor.Field("wrap", wrap);
  visitor.Field("fontPath", fontPath);
}

const Font& Text::font() const {
  if (!font_ || fontFor_ != fontPath) {
    // If this throws, fontFor_ keeps its old value and the next call tries again.
    font_ = FontLibrary::Get(fontPath);
    fontFor_ = fontPath;
  }
  return *font_;
}

// Layout settings must pass through here, since Emit compares the result to find stale glyphs.
TextStyle Text::Style() const {
  TextStyle style;
  style.fontSize = fontSize;
  style.alignment = alignment;
  style.lineSpacing = lineSpacing;
  style.wrap = wrap;
  return style;
}

glm::vec2 Text::preferredSize() const { return MeasureText(font(), text, fontSize, lineSpacing); }

void Text::Emit(UIGeometryWriter& writer, const Rect& rect) {
  const Font& f = font();
  const TextStyle style = Style();
  // Labels change rarely: lay out again only when something they depend on changed.
  if (laidOutFont_ != &f || laidOutText_ != text || !(laidOutStyle_ == style) || !(laidOutRect_ == rect)) {
    // LayoutText appends, so the old glyphs go first.
    glyphs_.clear();
    LayoutText(f, text, style, rect, glyphs_);
    laidOutFont_ = &f;
    laidOutText_ = text;
    laidOutStyle_ = style;
    laidOutRect_ = rect;
  }
  if (glyphs_.empty()) return;
  const glm::vec4 colour = drawnColor();
  writer.SetTexture(f.atlas());
  for (const GlyphQuad& glyph : glyphs_) writer.AddQuad(glyph.box, glyph.uvLowerLeft, glyph.uvUpperRight, colour);
}

}  // namespace engine
