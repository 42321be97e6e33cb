/*
 * Checks how the UI reaches the screen: canvases, images, text and sprites are built in code, the
 * engine ticks once, and the frame is compared pixel by pixel with the colours that blending
 * should give. The fixture opens a small window without a camera, so the canvas lies on one flat
 * colour and its units match pixels. Sprites are shared objects whose textures the renderer makes
 * when they are first drawn, so several tests follow a sprite over more than one frame and read
 * the renderer's counts. Coordinates run from the lower left, unlike the rows of the picture that
 * is read back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/glm.hpp>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "platform/app/Window.h"
#include "platform/content/PngDecoder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePixels.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace engine {
namespace {

using rendertest::Rgb;

// The tests place elements and sample pixels by fixed numbers that fit this size, so a change here
// moves the ground under all of them.
constexpr int kWidth = 160;
constexpr int kHeight = 240;
constexpr glm::vec3 kBackground{0.2f, 0.4f, 0.6f};


::testing::AssertionResult Near(const glm::ivec3& actual, const glm::ivec3& expected, int tolerance) {
  // Returns its result instead of checking it, so it serves both in EXPECT_TRUE, where the message
  // shows the two colours, and as a plain yes or no when pixels are counted.
  const glm::ivec3 off = glm::abs(actual - expected);
  if (off.r <= tolerance && off.g <= tolerance && off.b <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") vs ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// Builds a sprite from colours in reading order, four bytes per pixel. The caller must give width
// * height of them; the number isn't checked here.
std::shared_ptr<Sprite> Picture(int width, int height, const std::vector<glm::u8vec4>& rowsFromTop) {
  auto sprite = std::make_shared<Sprite>();
  sprite->width = width;
  sprite->height = height;
  std::vector<std::uint8_t> rgba;
  for (const glm::u8vec4& p : rowsFromTop) rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
  sprite->SetPixels(std::move(rgba));
  return sprite;
}

// A small window drawing a scene with no camera (so the frame is the plain
// background) and a screen-space canvas whose units are pixels.
class RendererUiTest : public ::testing::TestWithParam<GlProfile> {
 protected:
  // The scene is a reference and has to be bound here, which works because engine is declared
  // before it and so is built first.
  RendererUiTest() : scene(engine.scenes().CreateScene("UI")) {}

  void SetUp() override {
    rendertest::UseOffscreenVideoUnlessSet();
    WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.profile = GetParam();
    settings.vsync = false;
    renderer = &engine.Module<Renderer>();
    if (!renderer->CreateWindow(settings)) {
      // A second renderer with default settings shows whether GL is missing altogether, which
      // skips the test, or just this profile fails, which is an error.
      Renderer probe;
      if (!probe.CreateWindow(WindowSettings{})) GTEST_SKIP() << "no GL context can be made here";
      FAIL() << "this GL profile could not be opened";
    }
    // On a display that scales windows the drawable can be larger than asked, and then one canvas
    // unit would no longer be one pixel.
    ASSERT_EQ(renderer->window()->drawableSize(), glm::ivec2(kWidth, kHeight));
    // The colour the renderer clears to when the scene has no camera; the tests compare with it
    // wherever no UI should show.
    renderer->settings().noCameraColor = glm::vec4(kBackground, 1.0f);
    GameObject& object = GameObject::Create("Canvas", &scene);
    object.AddComponent<RectTransform>();
    canvas = &object.AddComponent<Canvas>();
  }

  // The renderer writes the window's size into static Screen fields; this keeps 160 by 240 from
  // reaching other tests.
  void TearDown() override {
    Screen::width = 540;
    Screen::height = 960;
  }

  // An element covering the pixels from (x, y) (lower-left) for that size.
  GameObject& Element(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
    GameObject& object = GameObject::Create(name, parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With both anchors and the pivot in the lower-left corner, the position is the element's own
    // lower-left pixel and the size delta its full size. (20, 30) with 60 by 40 covers columns 20
    // to 79 and rows 30 to 69.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({w, h});
    return object;
  }
  // The parent is the canvas itself, so x and y are window pixels. The reference is returned so
  // that a test can add a sprite or a fill before the next frame.
  Image& ImageAt(const std::string& name, float x, float y, float w, float h, const glm::vec4& colour) {
    Image& image = Element(name, canvas->gameObject(), x, y, w, h).AddComponent<Image>();
    image.color = colour;
    return image;
  }

  FramePixels Frame() {
    engine.Tick(0.02f);
    FramePixels frame;
    // An EXPECT, since ASSERT can't be used in a function that returns a value. After a failed
    // read the caller goes on with whatever the frame holds.
    EXPECT_TRUE(renderer->ReadFrame(frame));
    return frame;
  }
  // The pixel x from the left, y from the bottom (as the UI counts).
  static glm::ivec3 At(const FramePixels& frame, int x, int y) { return frame.At(x, frame.height - 1 - y); }

  // Each profile gets its own file, so the two runs don't overwrite each other.
  std::string OutputPath(const std::string& what) const {
    return ::testing::TempDir() + "stonewall_ui_" + what + (GetParam() == GlProfile::Es30 ? "_es" : "_core") + ".png";
  }

  Engine engine;
  Scene& scene;
  Renderer* renderer = nullptr;
  Canvas* canvas = nullptr;
};

TEST_P(RendererUiTest, ImagesDrawTheirColourAndPictureUprightInTheScreenshot) {
  ImageAt("Plain", 20, 30, 60, 40, {1, 0.5f, 0, 1});
  // Two rows: red, green on top; blue, white below.
  Image& picture = ImageAt("Picture", 90, 150, 50, 60, {1, 1, 1, 1});
  // Four different colours make any flip or turn visible. Stretched to 50 by 60 pixels, each texel
  // covers 25 by 30, and the corner samples below stay well away from the borders where neighbours
  // could blend.
  picture.sprite = Picture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  engine.Tick(0.02f);
  const std::string path = OutputPath("images");
  // Without this, a picture from an earlier run could be read if nothing new were written.
  std::remove(path.c_str());
  ASSERT_TRUE(renderer->SaveScreenshot(path));

  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Sprite shot;
  DecodePng(bytes, shot);
  ASSERT_EQ(glm::ivec2(shot.width, shot.height), glm::ivec2(kWidth, kHeight));
  auto pixel = [&](int x, int y) {  // from the bottom
    // The decoded file has four bytes per pixel with the top row first, so y is turned over: pixel
    // (0, 0) is at 239 * 160 * 4 = 152960.
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return glm::ivec3(shot.Pixels()[i], shot.Pixels()[i + 1], shot.Pixels()[i + 2]);
  };

  const glm::ivec3 orange = Rgb({1, 0.5f, 0});
  // The four outermost pixels of the image and one in its middle; 79 and 69 are the last column
  // and row, 20 + 60 - 1 and 30 + 40 - 1.
  for (const glm::ivec2 p : {glm::ivec2(20, 30), glm::ivec2(79, 30), glm::ivec2(20, 69), glm::ivec2(79, 69),
                             glm::ivec2(50, 50)}) {
    EXPECT_TRUE(Near(pixel(p.x, p.y), orange, 1)) << "inside the plain image at " << p.x << "," << p.y;
  }
  const glm::ivec3 background = Rgb(kBackground);
  // One pixel beyond each side, so together with the corners above an edge that is off by a whole
  // pixel is caught.
  for (const glm::ivec2 p : {glm::ivec2(19, 50), glm::ivec2(80, 50), glm::ivec2(50, 29), glm::ivec2(50, 70)}) {
    EXPECT_TRUE(Near(pixel(p.x, p.y), background, 1)) << "just outside it at " << p.x << "," << p.y;
  }
  // The picture's first row is its top; each corner shows its own texel.
  EXPECT_TRUE(Near(pixel(92, 207), {255, 0, 0}, 2)) << "upper left";
  EXPECT_TRUE(Near(pixel(137, 207), {0, 255, 0}, 2)) << "upper right";
  EXPECT_TRUE(Near(pixel(92, 152), {0, 0, 255}, 2)) << "lower left";
  EXPECT_TRUE(Near(pixel(137, 152), {255, 255, 255}, 2)) << "lower right";
}

TEST_P(RendererUiTest, ARadialFillOfAQuarterCoversOneQuadrantOnly) {
  Image& gauge = ImageAt("Gauge", 30, 60, 100, 100, {1, 1, 0, 1});
  gauge.type = Image::Type::Filled;
  gauge.fillMethod = Image::FillMethod::Radial360;
  gauge.fillOrigin = 2;  // from twelve o'clock, clockwise: the upper right quarter
  // A quarter of the full circle, 90 degrees, ends the sweep exactly at three o'clock.
  gauge.fillAmount = 0.25f;
  const FramePixels frame = Frame();
  struct Quadrant {
    const char* name;
    glm::ivec2 offset;  // from the centre (80, 110)
    bool filled;
  };
  // The first four points are in the middle of each quadrant. The last four are 3 pixels off a
  // boundary at a distance of 47, about 4 degrees, so a sweep that starts or stops slightly wrong
  // fails there.
  const Quadrant quadrants[] = {
      {"upper right", {25, 25}, true}, {"upper left", {-25, 25}, false},
      {"lower left", {-25, -25}, false}, {"lower right", {25, -25}, false},
      {"upper right, near the top edge", {3, 47}, true}, {"upper right, near the right edge", {47, 3}, true},
      {"just left of twelve o'clock", {-3, 47}, false}, {"just below three o'clock", {47, -3}, false},
  };
  for (const Quadrant& q : quadrants) {
    const glm::ivec3 expected = q.filled ? glm::ivec3(255, 255, 0) : Rgb(kBackground);
    EXPECT_TRUE(Near(At(frame, 80 + q.offset.x, 110 + q.offset.y), expected, 1)) << q.name;
  }
}

TEST_P(RendererUiTest, TextDrawsGlyphCoverageInsideItsRectangle) {
  GameObject& label = Element("Label", canvas->gameObject(), 10, 100, 140, 40);
  Text& text = label.AddComponent<Text>();
  text.text = "Wall 42";
  text.fontSize = 28;
  text.alignment = TextAnchor::MiddleCenter;
  text.color = {1, 1, 1, 1};
  // If the words were wider than their rectangle they could wrap or spill, and the pixel checks
  // below would fail for a reason that has nothing to do with drawing.
  ASSERT_LT(text.preferredWidth(), 130.0f) << "the label fits its rectangle";
  const FramePixels frame = Frame();
  const glm::ivec3 background = Rgb(kBackground);

  int inked = 0, solid = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x >= 10 && x < 150 && y >= 100 && y < 140;
      const bool differs = !Near(At(frame, x, y), background, 2);
      if (!inside) {
        // Stops at the first stray pixel; an EXPECT here could print thousands of failures.
        ASSERT_FALSE(differs) << "text spilled to " << x << "," << y;
        continue;
      }
      // Each solid pixel is also an inked one, as white is far from the background. The ones that
      // are inked but not solid are the partly covered edges, so inked has to come out larger.
      inked += differs;
      solid += Near(At(frame, x, y), {255, 255, 255}, 8);
    }
  }
  EXPECT_GT(solid, 60) << "the strokes are drawn in the text's colour";
  EXPECT_GT(inked, solid) << "with soft edges";
  // Inside the glyphs' quads the atlas's alpha leaves the gaps between strokes clear.
  int quadPixels = 0, clear = 0;
  // The list built for the frame just drawn; its positions are in the same lower-left pixels that
  // At takes.
  const UIDrawList& list = engine.Module<UIDrawListBuilder>().drawList();
  // Each quad is four vertices in a row, and the first and third are opposite corners. Taking the
  // minimum and maximum makes it unimportant which corner comes first.
  for (std::size_t i = 0; i + 3 < list.vertices.size(); i += 4) {
    const glm::vec2 low = glm::min(list.vertices[i].position, list.vertices[i + 2].position);
    const glm::vec2 high = glm::max(list.vertices[i].position, list.vertices[i + 2].position);
    // Steps in by a further pixel on each side to stay off the quad's border: a quad from 12.3 to
    // 25.7 is sampled from 14 to 23.
    for (int y = static_cast<int>(std::ceil(low.y)) + 1; y < static_cast<int>(std::floor(high.y)) - 1; ++y) {
      for (int x = static_cast<int>(std::ceil(low.x)) + 1; x < static_cast<int>(std::floor(high.x)) - 1; ++x) {
        ++quadPixels;
        clear += Near(At(frame, x, y), background, 2);
      }
    }
  }
  // Makes sure enough pixels were looked at for the share below to mean something. Quads drawn as
  // filled blocks would leave almost none of them clear.
  ASSERT_GT(quadPixels, 400);
  EXPECT_GT(clear, quadPixels / 10) << clear << " of " << quadPixels;
  EXPECT_GE(renderer->lastFrameStats().uiTextures, 1) << "the font atlas";
}

TEST_P(RendererUiTest, AWorldSpaceCanvasShowsWhereTheMainCameraProjectsIt) {
  GameObject& cameraObject = GameObject::Create("Main Camera", &scene);
  // The tag is what marks this camera as the main one, through which the world-space canvas is
  // expected to be projected.
  cameraObject.SetTag("MainCamera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.backgroundColor = glm::vec4(kBackground, 1);
  GameObject& label = GameObject::Create("Label", &scene);
  label.transform().SetPosition({0.6f, 0.4f, 6});
  // The label is centred on its position, so 1.2 by 0.8 around (0.6, 0.4) spans 0 to 1.2 and 0 to
  // 0.8, the two corners projected below.
  label.AddComponent<RectTransform>().SetSizeDelta({1.2f, 0.8f});
  label.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
  label.AddComponent<Image>().color = {1, 0, 1, 1};

  FramePixels frame = Frame();
  const glm::vec3 lowerLeft = camera.WorldToScreenPoint({0.0f, 0.0f, 6});
  const glm::vec3 upperRight = camera.WorldToScreenPoint({1.2f, 0.8f, 6});
  // These two guards keep the label wide enough for points inside it and far enough from the right
  // edge for the points beside it to be in the window.
  ASSERT_GT(upperRight.x - lowerLeft.x, 20.0f);
  ASSERT_LT(upperRight.x, kWidth - 5.0f);
  const glm::ivec3 magenta(255, 0, 255), background = Rgb(kBackground);
  // Narrows the projected edges to pixels the label covers whole: an upper edge at 107.6 gives
  // 106, one pixel to spare. The samples then go one pixel further in, or two out, so rounding at
  // the edge doesn't matter.
  const int left = static_cast<int>(std::ceil(lowerLeft.x)), right = static_cast<int>(std::floor(upperRight.x)) - 1;
  const int bottom = static_cast<int>(std::ceil(lowerLeft.y)), top = static_cast<int>(std::floor(upperRight.y)) - 1;
  for (const glm::ivec2 p : {glm::ivec2(left + 1, bottom + 1), glm::ivec2(right - 1, top - 1),
                             glm::ivec2((left + right) / 2, (bottom + top) / 2)}) {
    EXPECT_TRUE(Near(At(frame, p.x, p.y), magenta, 1)) << "on the label at " << p.x << "," << p.y;
  }
  for (const glm::ivec2 p : {glm::ivec2(left - 2, bottom + 5), glm::ivec2(right + 2, top - 5),
                             glm::ivec2(left + 5, bottom - 2), glm::ivec2(right - 5, top + 2)}) {
    EXPECT_TRUE(Near(At(frame, p.x, p.y), background, 1)) << "beside it at " << p.x << "," << p.y;
  }

  // The projection follows the camera: turned around, the label is behind it.
  cameraObject.transform().LookAt({0, 0, -10});
  frame = Frame();
  EXPECT_TRUE(Near(At(frame, (left + right) / 2, (bottom + top) / 2), background, 1));
  // Points behind a camera still get screen positions from the perspective division, just
  // mirrored. No triangles at all shows that the label was dropped and not merely drawn somewhere
  // else.
  EXPECT_EQ(renderer->lastFrameStats().uiTriangles, 0);
}

TEST_P(RendererUiTest, AHalfTransparentGroupBlendsHalfWithWhatIsBelow) {
  GameObject& panel = Element("Panel", canvas->gameObject(), 0, 0, kWidth, kHeight);
  // The alpha is set on the parent, which draws nothing itself; the white image keeps an alpha of
  // 1 and has to take the half from its group.
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& white = Element("White", panel, 40, 40, 80, 80).AddComponent<Image>();
  white.color = {1, 1, 1, 1};
  // Gets the same half from its own colour. If the group's alpha leaked out to it, it would blend
  // at 0.25 in place of 0.5.
  ImageAt("Red", 100, 150, 40, 40, {1, 0, 0, 0.5f});  // outside the group
  const FramePixels frame = Frame();
  // Half of the background (0.2, 0.4, 0.6) plus half of white gives (0.6, 0.7, 0.8).
  EXPECT_TRUE(Near(At(frame, 80, 80), Rgb((kBackground + glm::vec3(1)) * 0.5f), 2)) << "white at half";
  EXPECT_TRUE(Near(At(frame, 120, 170), Rgb((kBackground + glm::vec3(1, 0, 0)) * 0.5f), 2)) << "red at alpha 0.5";
  EXPECT_TRUE(Near(At(frame, 20, 20), Rgb(kBackground), 1));
}

TEST_P(RendererUiTest, SpriteTexturesAreSharedAndDroppedWithTheirSprite) {
  auto shared = Picture(1, 1, {{0, 255, 0, 255}});
  auto own = Picture(1, 1, {{0, 0, 255, 255}});
  ImageAt("A", 0, 0, 20, 20, {1, 1, 1, 1}).sprite = shared;
  ImageAt("B", 30, 0, 20, 20, {1, 1, 1, 1}).sprite = shared;
  Image& c = ImageAt("C", 60, 0, 20, 20, {1, 1, 1, 1});
  c.sprite = own;
  FramePixels frame = Frame();
  // Three images but two sprites: the count follows the sprites, so A and B share one texture.
  EXPECT_EQ(renderer->lastFrameStats().uiTextures, 2);
  EXPECT_TRUE(Near(At(frame, 40, 10), {0, 255, 0}, 1));
  EXPECT_TRUE(Near(At(frame, 70, 10), {0, 0, 255}, 1));

  c.sprite.reset();
  // Both references have to go, the image's and the test's, before the sprite is freed and its
  // texture can be dropped.
  own.reset();
  frame = Frame();
  EXPECT_EQ(renderer->lastFrameStats().uiTextures, 1) << "the freed sprite's texture is gone";
  EXPECT_TRUE(Near(At(frame, 70, 10), {255, 255, 255}, 1)) << "no picture: plain colour";

  // A sprite without the pixels its size needs draws as plain colour, with an error.
  std::vector<std::string> errors;
  // The sink writes into a local vector, so the previous one is put back before the test ends; a
  // later log line would otherwise reach a vector that is gone.
  const Log::Sink previous = Log::SetSink([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  auto broken = std::make_shared<Sprite>();
  // The size promises 4 by 4 pixels, but none are set.
  broken->width = broken->height = 4;
  c.sprite = broken;
  c.color = {1, 0.5f, 0, 1};
  // Two frames, because the error must not come again when the same sprite is drawn a second time.
  frame = Frame();
  frame = Frame();
  Log::SetSink(previous);
  EXPECT_TRUE(Near(At(frame, 70, 10), Rgb({1, 0.5f, 0}), 1));
  EXPECT_EQ(errors.size(), 1u) << "reported once, not every frame";
}

TEST_P(RendererUiTest, PicturesSharingTheAtlasDrawInOneCallWithoutBleedingIntoEachOther) {
  // Solid pictures packed next to each other, drawn near their size and at
  // under half of it (the smaller level), with plain colour between them.
  const auto solid = [](int w, int h, glm::u8vec4 colour) {
    // One flat colour throughout, so a sample that reaches into a neighbour in the atlas changes
    // the result visibly.
    return Picture(w, h, std::vector<glm::u8vec4>(static_cast<std::size_t>(w * h), colour));
  };
  const auto red = solid(30, 20, {255, 0, 0, 255});
  const auto green = solid(31, 21, {0, 255, 0, 255});  // odd sides too
  const auto blue = solid(30, 20, {0, 0, 255, 255});
  // One picture and where to draw it. The "Near" sizes are 0.8 of the sprite's, 30 to 24 for red;
  // the "Half" ones are about 0.45, 30 to 13.5, small enough to be read from the smaller level.
  struct Case {
    const char* name;
    std::shared_ptr<Sprite> sprite;
    float x, y, w, h;
    glm::ivec3 colour;
  };
  // Off the pixel grid and scaled, so that samples at the edges fall between texels.
  const Case cases[] = {
      {"RedNear", red, 10.3f, 10.3f, 24, 16, {255, 0, 0}},   {"GreenNear", green, 50.3f, 10.3f, 24.8f, 16.8f, {0, 255, 0}},
      {"BlueNear", blue, 90.3f, 10.3f, 24, 16, {0, 0, 255}}, {"RedHalf", red, 10.3f, 60.3f, 13.5f, 9, {255, 0, 0}},
      {"GreenHalf", green, 50.3f, 60.3f, 14, 9.5f, {0, 255, 0}}, {"BlueHalf", blue, 90.3f, 60.3f, 13.5f, 9, {0, 0, 255}},
  };
  for (const Case& c : cases) ImageAt(c.name, c.x, c.y, c.w, c.h, {1, 1, 1, 1}).sprite = c.sprite;
  ImageAt("Plain", 10, 120, 40, 30, {1, 1, 0, 1});
  const FramePixels frame = Frame();
  for (const Case& c : cases) {
    // Every pixel the picture covers whole, edges included.
    const int x0 = static_cast<int>(std::ceil(c.x)), y0 = static_cast<int>(std::ceil(c.y));
    // Leaves out pixels that are covered in part: RedNear spans 10.3 to 34.3, so columns 11 to 33
    // are checked.
    const int x1 = static_cast<int>(c.x + c.w) - 1, y1 = static_cast<int>(c.y + c.h) - 1;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        ASSERT_TRUE(Near(At(frame, x, y), c.colour, 2)) << c.name << " at " << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(Near(At(frame, 30, 135), {255, 255, 0}, 1)) << "plain colour";
  // The six pictures and the plain image would need seven draws one by one. Plain colour needs no
  // draw of its own, so it must share one of the two.
  EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2) << "one texture, one draw per level it is read from";
}

TEST_P(RendererUiTest, APictureFromAFileIsDecodedOnItsFirstDrawAndLetGoOnceUploaded) {
  auto sprite = std::make_shared<Sprite>();
  // The size is set by hand because it is needed before the source has run.
  sprite->width = sprite->height = 1;
  int decodes = 0;
  // Counts its calls, which shows both that nothing is decoded before the first draw and that the
  // second frame doesn't ask again.
  sprite->SetPixelSource([&] {
    ++decodes;
    return std::vector<std::uint8_t>{255, 0, 255, 255};
  });
  ImageAt("Picture", 0, 0, 20, 20, {1, 1, 1, 1}).sprite = sprite;
  EXPECT_EQ(decodes, 0);
  FramePixels frame = Frame();
  EXPECT_TRUE(Near(At(frame, 10, 10), {255, 0, 255}, 1));
  EXPECT_EQ(decodes, 1);
  EXPECT_FALSE(sprite->holdsPixels()) << "the texture holds the pixels now";
  frame = Frame();
  EXPECT_TRUE(Near(At(frame, 10, 10), {255, 0, 255}, 1));
  EXPECT_EQ(decodes, 1) << "drawn from the texture";

  // A source that fails: plain colour, one error naming the fault.
  std::vector<std::string> errors;
  const Log::Sink previous = Log::SetSink([&](Log::Level level, const std::string& line) {
    if (level == Log::Level::Error) errors.push_back(line);
  });
  auto broken = std::make_shared<Sprite>();
  broken->width = broken->height = 1;
  // The exception must not get out of the tick: the frame goes on with the image's own colour, and
  // the message ends up in the log.
  broken->SetPixelSource([]() -> std::vector<std::uint8_t> { throw std::runtime_error("Sprites/Broken.png: damaged"); });
  ImageAt("Broken", 30, 0, 20, 20, {0, 0, 1, 1}).sprite = broken;
  frame = Frame();
  // The second frame shows that the failure, too, is reported once.
  frame = Frame();
  Log::SetSink(previous);
  EXPECT_TRUE(Near(At(frame, 40, 10), {0, 0, 255}, 1));
  // An ASSERT, because the next line reads the first entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Sprites/Broken.png: damaged"), std::string::npos) << errors[0];
}

// The lambda's names, Core33 and Es30, tell in a failure report which profile went wrong.
INSTANTIATE_TEST_SUITE_P(Profiles, RendererUiTest, ::testing::Values(GlProfile::Core33, GlProfile::Es30),
                         [](const auto& info) { return info.param == GlProfile::Es30 ? "Es30" : "Core33"; });

}  // namespace
}  // namespace engine
