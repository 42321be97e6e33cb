#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class Font;

// A text label: UTF-8 text drawn in its element's rectangle.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 32.0f;  // canvas units per em
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  bool wrap = false;
  // A TrueType file; "" for FontLibrary's default.
  std::string fontPath;

  Text();
  void Visit(FieldVisitor& visitor) override;
  void Emit(UIGeometryWriter& writer, const Rect& rect) override;

  // The font it draws with (read on first use; throws std::runtime_error when the
  // file cannot be read).
  const Font& font() const;
  // The size the text takes unwrapped: the widest line by the height of its lines.
  glm::vec2 preferredSize() const;
  float preferredWidth() const { return preferredSize().x; }

 private:
  TextStyle Style() const;

  mutable std::shared_ptr<const Font> font_;
  mutable std::string fontFor_;
  // The glyphs of the last layout, and what it was made from.
  std::vector<GlyphQuad> glyphs_;
  std::string laidOutText_;
  TextStyle laidOutStyle_;
  Rect laidOutRect_;
  const Font* laidOutFont_ = nullptr;
};

}  // namespace engine
