/*
 * Checks text measuring, line breaking, character decoding, the quads a label produces, the choice
 * of default font and the contents of the glyph atlas. Font metrics are per em, so a measure is
 * the metric times the font size, and a label's units are then scaled to pixels by its canvas. The
 * default font depends on process-wide state, an environment variable and a path held by the font
 * library. The fixture therefore puts both back after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "UiFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace engine::uitest {
namespace {

// A second face, used for a width comparison and as a path that differs from the built-in one.
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextTest : public UiFixture {
 protected:
  TextTest() {
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // environment is changed.
    if (const char* set = std::getenv("STONEWALL_FONT")) savedEnvironment_ = set;
    unsetenv("STONEWALL_FONT");
  }
  ~TextTest() override {
    // Drops a path a test may have set, since it would otherwise outlive the test and change the
    // font of later ones.
    FontLibrary::SetDefaultFontPath("");
    if (savedEnvironment_.empty()) {
      unsetenv("STONEWALL_FONT");
    } else {
      setenv("STONEWALL_FONT", savedEnvironment_.c_str(), 1);
    }
  }

 private:
  std::string savedEnvironment_;

 protected:
  const Font& font = *FontLibrary::Get();
};

TEST_F(TextTest, WidthGrowsWithTheTextAndInProportionToTheSize) {
  // Each string extends the one before it, so its width must be strictly larger.
  const char* texts[] = {"I", "Il", "Ilm", "Ilm Wide", "Ilm Wide words"};
  float previous = 0.0f;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const glm::vec2 small = MeasureText(font, text, 32.0f);
    const glm::vec2 large = MeasureText(font, text, 64.0f);
    EXPECT_GT(small.x, previous);
    EXPECT_NEAR(large.x, 2.0f * small.x, 1e-3f);
    EXPECT_NEAR(large.y, 2.0f * small.y, 1e-3f);
    // The descent lies below the baseline and is negative, hence the subtraction.
    EXPECT_NEAR(small.y, (font.ascent() - font.descent()) * 32.0f, 1e-3f) << "one line";
    previous = small.x;
  }
  // Empty text has no height either, not the height of one blank line.
  EXPECT_EQ(MeasureText(font, "", 32.0f), glm::vec2(0.0f));
  // Bold is wider than regular.
  EXPECT_GT(MeasureText(font, "Wide words", 32.0f).x, MeasureText(*FontLibrary::Get(kRegular), "Wide words", 32.0f).x);
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWhenWrappingAtTheLastSpaceThatFits) {
  const float one = MeasureText(font, "word", 32.0f).x;
  const float lineHeight = font.lineHeight() * 32.0f;
  const glm::vec2 two = MeasureText(font, "word\nword", 32.0f);
  EXPECT_NEAR(two.x, one, 1e-4f);
  // The first line counts from ascent to descent, and a further line adds one line height.
  EXPECT_NEAR(two.y, (font.ascent() - font.descent()) * 32.0f + lineHeight, 1e-3f);

  const float whole = MeasureText(font, "word word word", 32.0f).x;
  const float pair = MeasureText(font, "word word", 32.0f).x;
  // The fifth argument is the width to wrap at. One unit of slack keeps rounding from pushing the
  // second word down. The space at the break is not counted, so the width equals that of the pair
  // alone.
  const glm::vec2 wrapped = MeasureText(font, "word word word", 32.0f, 1.0f, pair + 1.0f);
  EXPECT_NEAR(wrapped.x, pair, 1e-3f) << "two words fit on the first line";
  EXPECT_NEAR(wrapped.y, two.y, 1e-3f);
  EXPECT_NEAR(MeasureText(font, "word word word", 32.0f, 1.0f, whole + 1.0f).x, whole, 1e-3f);
  // A word longer than the width breaks inside it.
  EXPECT_LE(MeasureText(font, "wordwordword", 32.0f, 1.0f, one * 1.5f).x, one * 1.5f);
}

TEST_F(TextTest, CharactersAreReadAsUtf8AndMissingOnesShowAsAQuestionMark) {
  // Two bytes make one accented letter, which is as wide as the plain one in this font. Reading
  // them as separate characters would give a wider result.
  EXPECT_NEAR(MeasureText(font, "caf\xC3\xA9", 32.0f).x, MeasureText(font, "cafe", 32.0f).x, 1e-3f);
  // Three bytes stand for one character that the font lacks, so the width is that of a single
  // question mark.
  EXPECT_NEAR(MeasureText(font, "\xE6\xBC\xA2", 32.0f).x, MeasureText(font, "?", 32.0f).x, 1e-4f);
  EXPECT_TRUE(font.GlyphFor(U'\u00E9').drawn);
  // A space moves the pen on but needs no quad.
  EXPECT_FALSE(font.GlyphFor(U' ').drawn);
}

TEST_F(TextTest, ALabelDrawsOneQuadPerVisibleGlyphCentredInItsRectangle) {
  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& rect = Element("Label", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {800, 200});
  Text& label = rect.gameObject().AddComponent<Text>();
  label.text = "Hi there";
  label.fontSize = 60.0f;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = {1, 0.5f, 0, 0.8f};
  const UIDrawList& list = engine.Module<UIDrawListBuilder>().BuildDrawList(540, 960);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, font.atlas());
  // Eight characters less the space leave seven quads of two triangles.
  EXPECT_EQ(list.triangleCount(), 7u * 2u);
  glm::vec2 low(1e9f), high(-1e9f);
  for (const UIVertex& v : list.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
    EXPECT_EQ(v.color, label.color);
  }
  // 60 units is 30 pixels per em; the ink sits around the centre (270, 480).
  EXPECT_NEAR((low.x + high.x) * 0.5f, 270.0f, 3.0f);
  EXPECT_NEAR((low.y + high.y) * 0.5f, 480.0f, 6.0f);
  // The preferred width is in canvas units, and half of it is pixels. The tolerance allows for the
  // empty margins beside the first and last glyph.
  EXPECT_NEAR(high.x - low.x, label.preferredWidth() * 0.5f, 4.0f);

  label.alignment = TextAnchor::UpperLeft;
  const UIDrawList& left = engine.Module<UIDrawListBuilder>().BuildDrawList(540, 960);
  float minX = 1e9f, maxY = -1e9f;
  for (const UIVertex& v : left.vertices) {
    minX = std::min(minX, v.position.x);
    maxY = std::max(maxY, v.position.y);
  }
  EXPECT_NEAR(minX, 270.0f - 200.0f, 3.0f) << "the rectangle's left edge, less the side bearing";
  // The rectangle is 100 pixels high, so its top edge is at 530. The ink must stay below that, yet
  // reach above the first baseline, one ascent further down.
  EXPECT_LE(maxY, 480.0f + 50.0f);
  EXPECT_GT(maxY, 480.0f + 50.0f - 30.0f * font.ascent());
}

TEST_F(TextTest, TheDefaultFontComesFromTheSetterThenTheEnvironmentThenDebian) {
  EXPECT_EQ(FontLibrary::DefaultFontPath(), FontLibrary::kBuiltInFontPath);
  setenv("STONEWALL_FONT", kRegular, 1);
  EXPECT_EQ(FontLibrary::DefaultFontPath(), kRegular);
  FontLibrary::SetDefaultFontPath("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  EXPECT_EQ(FontLibrary::DefaultFontPath(), "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  // With no font path of its own the label measures with the default font, so equal widths for
  // narrow and wide letters show that the path just set is in use.
  Text label;
  label.text = "iiii";
  const float mono = label.preferredWidth();
  label.text = "WWWW";
  EXPECT_NEAR(label.preferredWidth(), mono, 1e-3f) << "monospaced";
  FontLibrary::SetDefaultFontPath("");
  // The environment variable is still set and decides again.
  EXPECT_EQ(FontLibrary::DefaultFontPath(), kRegular);

  label.fontPath = "/nonexistent/Missing.ttf";
  try {
    label.font();
    FAIL() << "a missing font file is an error";
  } catch (const std::runtime_error& error) {
    // The message has to name the file, so that a wrong path in content can be found.
    EXPECT_NE(std::string(error.what()).find("/nonexistent/Missing.ttf"), std::string::npos);
  }
}

TEST_F(TextTest, TheAtlasHoldsTheGlyphsAsWhiteCoverage) {
  const Sprite& atlas = *font.atlas();
  EXPECT_EQ(atlas.width, atlas.height);
  // A power of two shares no bit with the number below it: 512 & 511 is 0, while 500 & 499 is not.
  EXPECT_EQ(atlas.width & (atlas.width - 1), 0) << "a power of two";
  const std::span<const std::uint8_t> pixels = atlas.Pixels();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(atlas.width * atlas.height * 4));
  // This letter is a plain vertical bar, so the centre of its box falls on ink.
  const Font::Glyph& a = font.GlyphFor(U'I');
  ASSERT_TRUE(a.drawn);
  // The middle of the bar's box in the atlas is covered; the far corner is empty.
  const glm::vec2 middle = (a.uvTopLeft + a.uvBottomRight) * 0.5f;
  int covered = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    const int x = static_cast<int>(middle.x * atlas.width);
    const int y = static_cast<int>(middle.y * atlas.height) + dy;
    // Four bytes per pixel, with coverage in the fourth. Five rows around the centre are sampled
    // and one covered pixel is enough.
    covered += pixels[(static_cast<std::size_t>(y) * atlas.width + x) * 4 + 3] > 128;
  }
  EXPECT_GT(covered, 0);
  // The last byte is the alpha of the last pixel, and the first byte is the red of the first
  // pixel. Colour is white even where coverage may be zero.
  EXPECT_EQ(pixels.back(), 0);
  EXPECT_EQ(pixels.front(), 255);
}

}  // namespace
}  // namespace engine::uitest
