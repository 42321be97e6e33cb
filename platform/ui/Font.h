#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/Sprite.h"

namespace engine {

// A TrueType font read from a file, with its glyphs baked into one picture: the
// printable ASCII and Latin-1 characters and a few common punctuation marks. A
// character it lacks draws and measures as '?'. Sizes are in pixels (or canvas
// units) per em.
class Font {
 public:
  // A glyph's box around the pen on the baseline (y up) per em, and where the atlas
  // holds it (texture coordinates, v down the rows).
  struct Glyph {
    glm::vec2 boxMin{0.0f};
    glm::vec2 boxMax{0.0f};
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
    float advance = 0.0f;  // per em
    int index = 0;         // the font's own glyph number
    bool drawn = false;    // false for blanks
  };

  // Reads and bakes the file; throws std::runtime_error naming it when it cannot.
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  // White, with each glyph's coverage in alpha.
  const std::shared_ptr<const Sprite>& atlas() const { return atlas_; }

  // Per em: multiply by the font size.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // below the baseline: negative
  float lineHeight() const { return lineHeight_; }

  // The glyph drawn for a character ('?' for one the font lacks).
  const Glyph& GlyphFor(char32_t character) const;
  // Extra advance between two glyphs, per em (usually negative or 0).
  float Kerning(const Glyph& left, const Glyph& right) const;

 private:
  struct Face;
  void Bake();

  std::string path_;
  std::vector<unsigned char> data_;
  std::unique_ptr<Face> face_;
  std::shared_ptr<const Sprite> atlas_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  const Glyph* fallback_ = nullptr;
  float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;
  float unitScale_ = 0.0f;  // font units to ems
};

}  // namespace engine
