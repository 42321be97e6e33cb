/*
 * Draws small known scenes through the real renderer in an offscreen window and compares single
 * pixels, whole pictures, saved PNG files and draw counts with values worked out from the scene.
 * The fixture opens a window for the GL profile under test and builds one shared scene; a test
 * then changes something, runs frames and reads the last one back. World points become pixels
 * through the main camera's own projection, so a check holds at different window sizes. Screen's
 * size is static state which the renderer writes, so it is set again after each test that uses a
 * window.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/glm.hpp>
#include <iterator>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "platform/app/Window.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FramePixels.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/StaticGeometry.h"

namespace engine {
namespace {

using rendertest::Rgb;

// Width and height a PNG file declares, or (0, 0) when it is not a PNG.
glm::ivec2 PngFileSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 8 signature bytes are followed by the header chunk's length and type, 4 bytes each, so the
  // width starts at byte 16 and the height at byte 20. Fewer than 24 bytes can't hold both. A
  // missing file reads as zero bytes and gives (0, 0) as well, which the screenshot tests use to
  // mean "not written yet".
  if (bytes.size() < 24 || !std::equal(std::begin(signature), std::end(signature), bytes.begin())) return {0, 0};
  auto be32 = [&](std::size_t at) {
    // PNG numbers have their highest byte first: 00 00 02 1C gives 2 * 256 + 28 = 540.
    return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
  };
  return {be32(16), be32(20)};
}


// Checks each channel by itself, so a failure names the one that is off. These are EXPECTs, so one
// wrong colour doesn't stop the rest of the test.
void ExpectColour(const glm::ivec3& actual, const glm::ivec3& expected, int tolerance, const std::string& what) {
  EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << what << ": red " << actual.r << " vs " << expected.r;
  EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << what << ": green " << actual.g << " vs " << expected.g;
  EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << what << ": blue " << actual.b << " vs " << expected.b;
}

// Plain sum of the channels, 0 to 765, used to tell darker from lighter where the exact shade
// isn't worked out.
int Brightness(const glm::ivec3& c) { return c.r + c.g + c.b; }

TEST(RendererHeadlessTest, WithoutAWindowItDrawsNothingAndHasNoFrame) {
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Headless");
  GameObject& camera = GameObject::Create("Camera", &scene);
  camera.AddComponent<Camera>();
  GameObject::Create("Box", &scene).AddComponent<MeshRenderer>();
  Renderer& renderer = engine.Module<Renderer>();
  // With no window the renderer must leave this value alone; 300 differs from the 540 that the
  // tests here put back, so an overwrite shows.
  Screen::width = 300;
  for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
  // Called directly as well as through the ticks, since both ways in have to cope with having no
  // window.
  renderer.RenderFrame();
  EXPECT_FALSE(renderer.hasWindow());
  EXPECT_EQ(renderer.window(), nullptr);
  EXPECT_FALSE(renderer.quitRequested());
  FramePixels pixels;
  EXPECT_FALSE(renderer.ReadFrame(pixels));
  EXPECT_EQ(renderer.lastFrameStats().drawCalls, 0);
  EXPECT_EQ(Screen::width, 300) << "the screen size stays what the app set";
  Screen::width = 540;
}

// The demo scene, drawn offscreen: ground, shapes, a light, a shadow, a
// see-through box and a puff of particles, seen by a camera above and behind.
class RendererTest : public coretest::CoreFixture, public ::testing::WithParamInterface<GlProfile> {
 protected:
  static constexpr glm::vec3 kSky{0.2f, 0.4f, 0.8f};
  static constexpr glm::vec3 kGround{0.3f, 0.7f, 0.3f};
  static constexpr float kAmbient = 0.35f;

  // Opens the window before building the scene. A skip or a failure returns early, which leaves
  // camera and light null; the test body doesn't run then.
  void SetUp() override {
    rendertest::UseOffscreenVideoUnlessSet();
    WindowSettings settings;
    settings.profile = GetParam();
    settings.vsync = false;
    renderer = &engine.Module<Renderer>();
    if (!renderer->CreateWindow(settings)) {
      // No GL at all here; with one profile missing the other must still work.
      Renderer probe;
      // The probe tries default settings to tell two cases apart: if it fails too, the machine has
      // no GL and the test is skipped; if it opens, just the asked profile is broken and that
      // counts as a failure.
      if (!probe.CreateWindow(WindowSettings{})) GTEST_SKIP() << "no GL context can be made here";
      FAIL() << "this GL profile could not be opened";
    }
    BuildScene();
  }

  // The size is static and outlives the fixture, so without this one test's window size would
  // reach the next test.
  void TearDown() override {
    Screen::width = 540;
    Screen::height = 960;
  }

  // Adds one named object with a mesh to the scene. The returned reference lets the caller set
  // what isn't a parameter, such as the shadow or transparency, and the name is what later tests
  // look the shape up by.
  MeshRenderer& Shape(const std::string& name, MeshKind kind, const glm::vec3& position, const glm::vec3& size,
                      const glm::vec4& colour, bool lit = true) {
    GameObject& object = Object(name);
    object.transform().SetPosition(position);
    MeshRenderer& r = object.AddComponent<MeshRenderer>();
    r.mesh = kind;
    r.size = size;
    r.material.color = colour;
    r.material.lit = lit;
    return r;
  }

  // Positions and colours here are repeated as numbers in the tests, and the draw counts rest on
  // the seven opaque shapes, one see-through box, one shadow and one particle. Moving or adding a
  // shape means going through those checks again.
  void BuildScene() {
    GameObject& cameraObject = Object("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 6, -9});
    cameraObject.transform().LookAt({0, 0.5f, 0});
    camera = &cameraObject.AddComponent<Camera>();
    camera->backgroundColor = glm::vec4(kSky, 1);

    GameObject& sun = Object("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    light = &sun.AddComponent<DirectionalLight>();
    light->color = {1, 1, 1, 1};
    light->ambientColor = {kAmbient, kAmbient, kAmbient, 1};

    Shape("Ground", MeshKind::Plane, {0, 0, 0}, {30, 1, 30}, glm::vec4(kGround, 1));
    // Unlit, so its pixels are pure red whatever the sun does; several tests use it to prove that
    // the projection is right.
    Shape("Red", MeshKind::Box, {0, 0.5f, 0}, glm::vec3(1), {1, 0, 0, 1}, false);
    Shape("White", MeshKind::Box, {-1.6f, 0.5f, 2.0f}, glm::vec3(1), {1, 1, 1, 1});
    Shape("Ball", MeshKind::Sphere, {1.4f, 0.5f, 3.0f}, glm::vec3(1), {0.2f, 0.3f, 1, 1});
    Shape("Post", MeshKind::Cylinder, {-3, 1, 4}, {0.6f, 2, 0.6f}, {0.8f, 0.5f, 0.2f, 1});
    Shape("Hat", MeshKind::Cone, {-3, 2.5f, 4}, {0.9f, 1, 0.9f}, {0.9f, 0.1f, 0.6f, 1});
    MeshRenderer& body = Shape("Body", MeshKind::Capsule, {2.5f, 1, 0.5f}, {0.8f, 2, 0.8f}, {1, 0.85f, 0.1f, 1});
    body.castsBlobShadow = true;
    body.blobShadowRadius = 0.9f;
    MeshRenderer& glass = Shape("Glass", MeshKind::Box, {-2.6f, 0.5f, -0.5f}, glm::vec3(1), {1, 1, 1, 0.5f}, false);
    // The alpha of 0.5 goes with this flag, which puts the box among the transparent shapes in the
    // frame's counts.
    glass.material.transparent = true;

    GameObject& puff = Object("Puff");
    puff.transform().SetPosition({0, 4.5f, 6});
    ParticleSystem& ps = puff.AddComponent<ParticleSystem>();
    // A single particle without speed and with a lifetime of 10 stays at the emitter through the
    // few short frames of a test. That keeps its pixel predictable and lets two frames be compared
    // byte for byte.
    ps.burstCount = 1;
    ps.startSpeed = {0, 0};
    ps.startSize = {1.5f, 1.5f};
    ps.startLifetime = {10, 10};
    ps.startColor = ps.endColor = {1, 1, 1, 1};
    ps.Play();
  }

  // The drawn frame's pixel at a world point (screen rows run from the bottom).
  glm::ivec3 PixelAt(const FramePixels& frame, const glm::vec3& world) {
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const int x = static_cast<int>(std::floor(screen.x));
    // The camera counts rows from the bottom and the picture from the top: in a frame 960 high, a
    // screen y of 0.5 is row 959.
    const int y = frame.height - 1 - static_cast<int>(std::floor(screen.y));
    EXPECT_TRUE(x >= 0 && x < frame.width && y >= 0 && y < frame.height) << "off screen";
    // EXPECT doesn't return, so the clamp keeps the read inside the picture after a point has
    // turned out to be off screen.
    return frame.At(std::clamp(x, 0, frame.width - 1), std::clamp(y, 0, frame.height - 1));
  }

  // The profile is part of the name so that the two runs of a test don't write the same file.
  std::string OutputPath(const std::string& what) const {
    return ::testing::TempDir() + "stonewall_render_" + what + (GetParam() == GlProfile::Es30 ? "_es" : "_core") +
           ".png";
  }

  // Borrowed pointers, filled by SetUp and BuildScene; the engine and its scene own what they
  // point to.
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  DirectionalLight* light = nullptr;
};

TEST_P(RendererTest, DrawsTheSceneWithLightShadowTransparencyAndParticles) {
  Frames(2);
  FramePixels frame;
  ASSERT_TRUE(renderer->ReadFrame(frame));
  ASSERT_EQ(glm::ivec2(frame.width, frame.height), renderer->window()->drawableSize());
  EXPECT_EQ(Screen::width, frame.width);
  ASSERT_TRUE(renderer->SaveScreenshot(OutputPath("demo")));

  ExpectColour(frame.At(0, 0), Rgb(kSky), 1, "top-left corner shows the clear colour");
  ExpectColour(PixelAt(frame, {0, 0.5f, -0.5f}), {255, 0, 0}, 1, "the unlit red box, front face");

  // Ground and the white box's top are lit by ambient plus the sun's share on their normal (+Y).
  const float sunOnTop = std::max(0.0f, glm::dot(glm::vec3(0, 1, 0), -light->direction()));
  // Makes sure the sun really adds to the ambient light; otherwise the colours below would pass
  // with the sun ignored. With a share of 0.5 the ground's green would be 0.7 * (0.35 + 0.5) =
  // 0.595.
  ASSERT_GT(sunOnTop, 0.3f);
  const glm::ivec3 ground = PixelAt(frame, {1.0f, 0, -3.0f});
  ExpectColour(ground, Rgb(kGround * (kAmbient + sunOnTop)), 2, "lit ground");
  ExpectColour(PixelAt(frame, {-1.6f, 1.0f, 2.0f}), Rgb(glm::vec3(kAmbient + sunOnTop)), 2, "lit box top");
  // The sphere's side facing away from the sun is darker than the side facing it.
  const glm::vec3 ball(1.4f, 0.5f, 3.0f);
  const glm::vec3 towardsSun = -light->direction();
  // The sun's direction flattened to the ground plane. One point is moved up and towards the sun,
  // the other down and away; both stay within 0.5 of the ball's centre, so their pixels land on
  // the ball.
  const glm::vec3 sideways = glm::normalize(glm::vec3(towardsSun.x, 0, towardsSun.z));
  EXPECT_GT(Brightness(PixelAt(frame, ball + glm::vec3(0, 0.35f, 0) + 0.1f * sideways)),
            Brightness(PixelAt(frame, ball - glm::vec3(0, 0.2f, 0) - 0.4f * sideways)) + 30);

  // Half-way out from its centre the capsule's shadow darkens the ground, and fades at its rim.
  const glm::ivec3 shaded = PixelAt(frame, {2.5f - 0.45f, 0, 0.5f});
  // The capsule is 0.8 wide, so a point 0.45 from its axis is just outside the body, and half of
  // the 0.9 shadow radius. Its brightness has to lie between 60 and 85 percent of the open
  // ground's: for 400, between 240 and 340.
  EXPECT_LT(Brightness(shaded), Brightness(ground) * 85 / 100) << "shadow near the body";
  EXPECT_GT(Brightness(shaded), Brightness(ground) * 60 / 100) << "soft, not black";
  ExpectColour(PixelAt(frame, {2.5f - 0.95f, 0, 0.5f}), ground, 2, "beyond the shadow's rim");

  // The see-through box shows half of what lies behind it.
  const glm::ivec3 glass = PixelAt(frame, {-2.6f, 0.5f, -1.0f});
  // The sampled point is on the box's front face. The camera's ray through it goes on to meet the
  // ground near (-2.84, 0, -0.27), far from the capsule's shadow, so the colour behind the glass
  // is the plain lit ground.
  ExpectColour(glass, (glm::ivec3(255) + ground) / 2, 3, "half-transparent white over the ground");

  ExpectColour(PixelAt(frame, {0, 4.5f, 6}), {255, 255, 255}, 2, "centre of the particle");

  const RenderStats& stats = renderer->lastFrameStats();
  EXPECT_EQ(stats.opaque, 7);
  EXPECT_EQ(stats.transparent, 1);
  EXPECT_EQ(stats.shadows, 1);
  EXPECT_EQ(stats.particles, 1);
}

TEST_P(RendererTest, AStaticGroupDrawsTheSamePictureWithItsOpaqueShapesInOneDraw) {
  // Everything but the camera and the sun under one parent that mirrors it
  // (each shape's winding turns), drawn first one by one, then merged.
  GameObject& still = Object("Still");
  StaticGeometry& mark = still.AddComponent<StaticGeometry>();
  // Disabled for the first picture, so that both pictures come from the same objects and differ
  // just in how they are drawn.
  mark.SetEnabled(false);
  for (const char* name : {"Ground", "Red", "White", "Ball", "Post", "Hat", "Body", "Glass", "Puff"}) {
    GameObject* shape = engine.scenes().GetActiveScene()->Find(name);
    ASSERT_NE(shape, nullptr) << name;
    shape->transform().SetParent(&still.transform());
  }
  // A negative scale on one axis reverses the order of each triangle's corners. If merging didn't
  // allow for that, faces would be culled or lit from the wrong side and the pictures would
  // differ.
  still.transform().SetLocalScale({-1, 1, 1});
  Frame();
  FramePixels before;
  ASSERT_TRUE(renderer->ReadFrame(before));
  // Kept as a copy, because the next frame brings new counts.
  const RenderStats separate = renderer->lastFrameStats();
  mark.SetEnabled(true);
  Frame();
  FramePixels after;
  ASSERT_TRUE(renderer->ReadFrame(after));
  const RenderStats merged = renderer->lastFrameStats();

  EXPECT_EQ(separate.merged, 0);
  EXPECT_EQ(merged.merged, 6) << "ground, two boxes, ball, post and hat";
  // Merged shapes leave the opaque count, so with all seven in view it drops from 7 to 1.
  EXPECT_EQ(merged.opaque, separate.opaque - 6) << "the shadow-casting body is drawn on its own";
  EXPECT_EQ(merged.transparent, 1);
  EXPECT_EQ(merged.shadows, 1);
  EXPECT_EQ(merged.particles, 1);
  EXPECT_LT(merged.drawCalls, separate.drawCalls);
  int differing = 0;
  for (int y = 0; y < before.height; ++y) {
    for (int x = 0; x < before.width; ++x) {
      const glm::ivec3 d = glm::abs(before.At(x, y) - after.At(x, y));
      // A pixel counts once if its worst channel is off by more than 2, which leaves room for
      // rounding in the merged vertices.
      if (std::max({d.x, d.y, d.z}) > 2) ++differing;
    }
  }
  EXPECT_EQ(differing, 0) << "pixels that differ";
}

TEST_P(RendererTest, FadingShapeAndMovedCameraChangeTheNextFrame) {
  Frame();
  FramePixels before;
  ASSERT_TRUE(renderer->ReadFrame(before));
  MeshRenderer* glass = engine.scenes().GetActiveScene()->Find("Glass")->GetComponent<MeshRenderer>();
  // The shape stays enabled and is still marked transparent; its alpha alone has to make it
  // vanish.
  glass->material.color.a = 0.0f;
  Frame();
  FramePixels after;
  ASSERT_TRUE(renderer->ReadFrame(after));
  // PixelAt uses the camera's present pose, so the ground and the faded box are sampled before the
  // camera moves below.
  const glm::ivec3 ground = PixelAt(after, {1.0f, 0, -3.0f});
  ExpectColour(PixelAt(after, {-2.6f, 0.5f, -1.0f}), ground, 2, "a faded-out mark is gone");

  camera->backgroundColor = {1, 1, 0, 1};
  camera->transform().SetPosition({0, 50, -9});
  camera->transform().LookAt({0, 100, 0});
  Frame();
  ASSERT_TRUE(renderer->ReadFrame(after));
  ExpectColour(after.At(after.width / 2, after.height / 2), {255, 255, 0}, 1, "looking up at the sky");
}

TEST_P(RendererTest, ScreenshotRequestsWriteTheAskedFrameOrTheLast) {
  const std::string third = OutputPath("frame3");
  const std::string last = OutputPath("last");
  // A file left by an earlier run would make the "not written yet" checks fail.
  std::remove(third.c_str());
  std::remove(last.c_str());
  const glm::ivec2 size = renderer->window()->drawableSize();

  // The second value is the frame number to save, so two frames must pass without a file and the
  // third must write it.
  renderer->RequestScreenshot({third, 3});
  Frames(2);
  EXPECT_EQ(PngFileSize(third), glm::ivec2(0)) << "not before its frame";
  Frame();
  EXPECT_EQ(Time::frameCount, 3);
  EXPECT_EQ(PngFileSize(third), size);
  Frame();
  EXPECT_TRUE(renderer->FinishScreenshots());

  // Without a frame number the request stays open while frames go by, and FinishScreenshots writes
  // the last one.
  renderer->RequestScreenshot({last});
  Frames(2);
  EXPECT_EQ(PngFileSize(last), glm::ivec2(0)) << "written when the run ends";
  EXPECT_TRUE(renderer->FinishScreenshots());
  EXPECT_EQ(PngFileSize(last), size);

  renderer->RequestScreenshot({OutputPath("never"), 1000});
  Frame();
  // A request whose frame didn't come makes the call return false and is dropped, which is why the
  // second call succeeds.
  EXPECT_FALSE(renderer->FinishScreenshots()) << "its frame never came";
  EXPECT_TRUE(renderer->FinishScreenshots()) << "nothing asked any more";
}

TEST_P(RendererTest, FramesDrawnIntoTheWindowAreNotReadBackButAScreenshotStillGetsItsFrame) {
  Frame();
  FramePixels throughTarget;
  ASSERT_TRUE(renderer->ReadFrame(throughTarget));

  renderer->settings().drawIntoWindow = true;
  const std::string last = OutputPath("into_window_last");
  std::remove(last.c_str());
  renderer->RequestScreenshot({last});
  Frames(2);
  FramePixels asked;
  // The pending request still needs a frame to save, so it overrides drawIntoWindow until
  // FinishScreenshots has settled it.
  ASSERT_TRUE(renderer->ReadFrame(asked)) << "while a screenshot is asked for, frames stay readable";
  EXPECT_EQ(asked.rgb, throughTarget.rgb) << "the same picture either way";
  EXPECT_TRUE(renderer->FinishScreenshots());
  EXPECT_EQ(PngFileSize(last), renderer->window()->drawableSize());

  // What the window shows, read by an overlay before the frame is presented.
  FramePixels shown;
  // An overlay runs while the finished picture is still in the window's buffer. It holds a
  // reference to a local variable, so it is removed right after its one frame.
  const int overlay = renderer->AddOverlay([&] { EXPECT_TRUE(renderer->ReadWindowBeforePresent(shown)); });
  Frame();
  renderer->RemoveOverlay(overlay);
  FramePixels direct;
  EXPECT_FALSE(renderer->ReadFrame(direct)) << "the frame went straight into the window";
  // An ASSERT, because the loop indexes both pictures by the first one's size.
  ASSERT_EQ(shown.rgb.size(), throughTarget.rgb.size());
  int differing = 0, largest = 0;
  for (std::size_t i = 0; i < shown.rgb.size(); ++i) {
    const int off = std::abs(shown.rgb[i] - throughTarget.rgb[i]);
    // Counts channel bytes, not pixels, so one pixel can add up to three.
    differing += off > 0 ? 1 : 0;
    largest = std::max(largest, off);
  }
  // The window's own depth buffer may round a few far shadow edges another way.
  EXPECT_LE(largest, 1) << "the window shows the same picture";
  EXPECT_LT(differing, 50);
  renderer->settings().drawIntoWindow = false;
  Frame();
  ASSERT_TRUE(renderer->ReadFrame(direct));
  EXPECT_EQ(direct.rgb, throughTarget.rgb);
}

TEST_P(RendererTest, RenderingAfterAResizeUsesTheNewSize) {
  // The camera's aspect changes along with the size. The red box is found again through the new
  // projection, so a viewport or matrix left at the old size would show up as a wrong colour.
  renderer->window()->SetSize(300, 500);
  Frame();
  FramePixels frame;
  ASSERT_TRUE(renderer->ReadFrame(frame));
  EXPECT_EQ(glm::ivec2(frame.width, frame.height), renderer->window()->drawableSize());
  EXPECT_EQ(glm::ivec2(Screen::width, Screen::height), glm::ivec2(frame.width, frame.height));
  ExpectColour(PixelAt(frame, {0, 0.5f, -0.5f}), {255, 0, 0}, 1, "the red box, where the camera maths says");
}

TEST_P(RendererTest, ASecondCameraDrawsOverItsRectOnly) {
  // Far off, looking at a lone green box, in the top-right quarter of the screen.
  Shape("Far", MeshKind::Box, {500, 0.5f, 0}, glm::vec3(1), {0, 1, 0, 1}, false);
  GameObject& insetObject = Object("Inset");
  insetObject.transform().SetPosition({500, 0.5f, -3});
  insetObject.transform().LookAt({500, 0.5f, 0});
  Camera& inset = insetObject.AddComponent<Camera>();
  // The higher depth draws the inset after the main camera; the other way round, the main camera's
  // clear would wipe it out.
  inset.depth = 1.0f;
  inset.rect = {0.5f, 0.5f, 0.5f, 0.5f};
  inset.backgroundColor = {1, 0, 1, 1};
  Frame();
  FramePixels frame;
  ASSERT_TRUE(renderer->ReadFrame(frame));
  // Rows of the picture run from the top.
  const int w = frame.width, h = frame.height;
  // The rect counts from the lower left and the picture from the top, so the upper right quarter
  // has small row numbers. In a 400 by 800 frame it covers columns 200 to 399 and rows 0 to 399,
  // with its middle at (300, 200).
  ExpectColour(frame.At(3 * w / 4, h / 4), {0, 255, 0}, 1, "the box in the middle of the inset");
  ExpectColour(frame.At(w / 2 + 2, 2), {255, 0, 255}, 1, "the inset's own background");
  ExpectColour(frame.At(w / 2 - 3, 2), Rgb(kSky), 1, "the sky just left of the inset");
  ExpectColour(PixelAt(frame, {0, 0.5f, -0.5f}), {255, 0, 0}, 1, "the main camera's scene below it");
  // The green box is 500 units away from the rest. If both cameras drew all eight shapes the count
  // would be 16.
  EXPECT_EQ(renderer->lastFrameStats().opaque, 7 + 1) << "each camera draws the shapes in its view only";

  // Clearing only the depth keeps the main picture behind the inset's shapes.
  inset.clearFlags = CameraClearFlags::Depth;
  Frame();
  ASSERT_TRUE(renderer->ReadFrame(frame));
  ExpectColour(frame.At(3 * w / 4, h / 4), {0, 255, 0}, 1, "the box still drawn");
  ExpectColour(frame.At(w / 2 + 2, 2), Rgb(kSky), 1, "the main camera's sky around it");
}

// Runs each test of the fixture once per profile and puts a readable name in place of the
// parameter's index.
INSTANTIATE_TEST_SUITE_P(Profiles, RendererTest, ::testing::Values(GlProfile::Core33, GlProfile::Es30),
                         [](const auto& info) { return info.param == GlProfile::Es30 ? "Es30" : "Core33"; });

}  // namespace
}  // namespace engine
