/*
 * Loads a TrueType file into memory, bakes a fixed set of characters into one atlas with
 * stb_truetype, and answers glyph and kerning lookups. The constructor reads the file, sets up the
 * face, takes the metrics and unitScale_, and calls Bake last because it depends on the face and
 * the scale. Bake packs the glyphs, wraps their coverage in a sprite, and fills glyphs_ and
 * fallback_ for the lookups. Measures are stored per em, so one bake serves every text size.
 */
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {
namespace {

// The size the glyphs are baked at; text of other sizes scales them.
constexpr float kBakePixelsPerEm = 48.0f;
// Empty texels between glyphs, so that filtered sampling at a glyph's edge does not pick up its
// neighbour.
constexpr int kPadding = 2;

const int kPunctuation[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC};

struct Range {
  int first;
  int count;
  const int* list;  // instead of a run, when set
};
const Range kRanges[] = {
    {32, 95, nullptr},   // printable ASCII
    {160, 96, nullptr},  // Latin-1
    {0, static_cast<int>(std::size(kPunctuation)), kPunctuation},
};

}  // namespace

struct Font::Face {
  // stb_truetype points into the file's bytes instead of copying them, so data_ must stay
  // unchanged as long as the face is in use.
  stbtt_fontinfo info{};
};

Font::Font(const std::string& path) : path_(path), face_(std::make_unique<Face>()) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font file " + path);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face_->info, data_.data(), offset)) {
    throw std::runtime_error("not a TrueType font: " + path);
  }
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
  unitScale_ = stbtt_ScaleForMappingEmToPixels(&face_->info, 1.0f);
  ascent_ = static_cast<float>(ascent) * unitScale_;
  descent_ = static_cast<float>(descent) * unitScale_;
  // The descent is negative, so subtracting it adds to the height. With 2048 units per em, ascent
  // 1536, descent -512 and no gap, the line height is 2048 / 2048 = 1 em.
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * unitScale_;
  Bake();
}

// Defined here because destroying face_ needs the complete Face type, which the header only
// declares.
Font::~Font() = default;

void Font::Bake() {
  int total = 0;
  for (const Range& range : kRanges) total += range.count;
  std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(total));
  std::vector<stbtt_pack_range> ranges;
  std::size_t next = 0;
  for (const Range& range : kRanges) {
    stbtt_pack_range r{};
    // STBTT_POINT_SIZE makes the size mean pixels per em instead of ascent to descent, which
    // matches the em scale behind unitScale_.
    r.font_size = STBTT_POINT_SIZE(kBakePixelsPerEm);
    r.first_unicode_codepoint_in_range = range.first;
    r.array_of_unicode_codepoints = const_cast<int*>(range.list);
    r.num_chars = range.count;
    // The ranges share one array, back to back in kRanges order: ASCII takes slots 0 to 94,
    // Latin-1 95 to 190 and the punctuation 191 to 199.
    r.chardata_for_range = packed.data() + next;
    next += static_cast<std::size_t>(range.count);
    ranges.push_back(r);
  }

  // The smallest square power of two that holds every glyph.
  std::vector<unsigned char> coverage;
  // Tries 256, 512, 1024, 2048 and 4096, starting each attempt from cleared coverage, and throws
  // beyond that.
  int side = 256;
  for (;; side *= 2) {
    if (side > 4096) throw std::runtime_error("font glyphs do not fit an atlas: " + path_);
    coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, coverage.data(), side, side, 0, kPadding, nullptr)) {
      throw std::runtime_error("cannot bake font " + path_);
    }
    stbtt_PackSetSkipMissingCodepoints(&context, 1);
    const int fitted = stbtt_PackFontRanges(&context, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&context);
    if (fitted) break;
  }

  auto atlas = std::make_shared<Sprite>();
  // A path without a slash is used whole, since npos + 1 wraps to 0.
  atlas->SetPath("Fonts/" + path_.substr(path_.find_last_of('/') + 1));
  atlas->width = side;
  atlas->height = side;
  std::vector<std::uint8_t> rgba(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    rgba[i * 4 + 0] = 255;
    rgba[i * 4 + 1] = 255;
    rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = coverage[i];
  }
  atlas->SetPixels(std::move(rgba));
  atlas_ = std::move(atlas);

  const float toEm = 1.0f / kBakePixelsPerEm;
  const float texel = 1.0f / static_cast<float>(side);
  // Walks the ranges in the order they were packed. The loop header advances next, so a skipped
  // character still uses up its slot.
  next = 0;
  for (const Range& range : kRanges) {
    for (int i = 0; i < range.count; ++i, ++next) {
      const int codepoint = range.list ? range.list[i] : range.first + i;
      const int index = stbtt_FindGlyphIndex(&face_->info, codepoint);
      if (index == 0) continue;  // the font lacks it
      const stbtt_packedchar& p = packed[next];
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
      Glyph glyph;
      glyph.index = index;
      glyph.advance = static_cast<float>(advance) * unitScale_;
      glyph.drawn = p.x1 > p.x0 && p.y1 > p.y0;
      // stb_truetype measures y downwards, so the box is flipped and its bottom edge becomes the
      // minimum. A glyph with yoff -36 and yoff2 0 spans 0 to 36 / 48 = 0.75 em.
      glyph.boxMin = glm::vec2(p.xoff, -p.yoff2) * toEm;
      glyph.boxMax = glm::vec2(p.xoff2, -p.yoff) * toEm;
      glyph.uvTopLeft = glm::vec2(p.x0, p.y0) * texel;
      glyph.uvBottomRight = glm::vec2(p.x1, p.y1) * texel;
      glyphs_.emplace(static_cast<char32_t>(codepoint), glyph);
    }
  }
  auto question = glyphs_.find(U'?');
  if (question == glyphs_.end()) throw std::runtime_error("font has no '?' glyph: " + path_);
  // An unordered_map keeps its elements in place when it grows, and a Font cannot be copied, so
  // this pointer stays valid.
  fallback_ = &question->second;
}

const Font::Glyph& Font::GlyphFor(char32_t character) const {
  auto it = glyphs_.find(character);
  return it == glyphs_.end() ? *fallback_ : it->second;
}

// The order of the pair matters. A character replaced by '?' is kerned as '?', because its glyph
// carries that index.
float Font::Kerning(const Glyph& left, const Glyph& right) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, left.index, right.index)) * unitScale_;
}

}  // namespace engine
