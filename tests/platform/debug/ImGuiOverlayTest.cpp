#include "platform/debug/ImGuiOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../render/GlTestSupport.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/debug/DebugOverlay.h"
#include "platform/render/FramePixels.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

TEST(ImGuiOverlayHeadlessTest, WithoutAWindowNothingStartsOrDraws) {
  std::vector<std::string> warnings;
  const Log::Sink previous = Log::SetSink([&](Log::Level, const std::string& line) { warnings.push_back(line); });
  {
    Engine engine;
    Renderer& renderer = engine.Module<Renderer>();
    ImGuiOverlay& overlay = engine.Module<ImGuiOverlay>();
    int drawn = 0;
    overlay.AddPanel([&](DebugOverlay&) { ++drawn; });
    EXPECT_FALSE(overlay.Attach(renderer));
    EXPECT_FALSE(overlay.attached());
    EXPECT_EQ(renderer.AddOverlay([] {}), 0) << "no window, no overlay";
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    overlay.DrawFrame();
    EXPECT_EQ(drawn, 0);
    EXPECT_FALSE(overlay.wantsPointer());
  }
  Log::SetSink(previous);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("no window"), std::string::npos) << warnings[0];
}

// A real window on the offscreen driver: ImGui starts on its context and draws
// over the frame.
class ImGuiOverlayTest : public ::testing::TestWithParam<GlProfile> {
 protected:
  void SetUp() override {
    rendertest::UseOffscreenVideoUnlessSet();
    WindowSettings settings;
    settings.width = 320;
    settings.height = 480;
    settings.vsync = false;
    settings.profile = GetParam();
    if (!renderer.CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";
  }

  // The panel of a debug run: a window with each kind of widget.
  int AddTestPanel() {
    return overlay.AddPanel([this](DebugOverlay& ui) {
      ++panelFrames;
      if (ui.Begin("Test panel")) {
        pressed = ui.Button("Press") || pressed;
        ui.Button("Press");  // the same label twice is allowed
        ui.SliderFloat("Speed", speed, 0.0f, 2.0f);
        ui.Text("FPS: 60");
      }
      ui.End();
    });
  }

  Engine engine;
  Renderer& renderer = engine.Module<Renderer>();
  ImGuiOverlay& overlay = engine.Module<ImGuiOverlay>();
  int panelFrames = 0;
  bool pressed = false;
  float speed = 0.5f;
};

TEST_P(ImGuiOverlayTest, DrawsItsPanelsOverEachFrameWithoutGlErrors) {
  ASSERT_TRUE(overlay.Attach(renderer));
  const int panel = AddTestPanel();
  // A window that sizes itself to its widgets shows from its second frame.
  engine.Tick(0.02f);
  engine.Tick(0.02f);
  EXPECT_EQ(panelFrames, 2);
  // Debian's ImGui back end is built for desktop GL: on ES its desktop-only
  // state calls raise errors (the overlay clears them), though it draws.
  const bool desktop = GetParam() == GlProfile::Core33;
  EXPECT_EQ(overlay.lastFrameOk(), desktop);
  EXPECT_GT(overlay.lastFrameVertices(), 0);
  EXPECT_FALSE(pressed) << "nobody clicked";
  EXPECT_FLOAT_EQ(speed, 0.5f);
  EXPECT_FALSE(overlay.wantsPointer());

  // The overlay stays out of the scene's frame that screenshots read.
  FramePixels before;
  ASSERT_TRUE(renderer.ReadFrame(before));
  engine.Tick(0.02f);
  EXPECT_EQ(panelFrames, 3);
  FramePixels after;
  ASSERT_TRUE(renderer.ReadFrame(after));
  EXPECT_EQ(before.rgb, after.rgb);

  overlay.RemovePanel(panel);
  engine.Tick(0.02f);
  EXPECT_EQ(panelFrames, 3);
  EXPECT_EQ(overlay.lastFrameVertices(), 0) << "no panel, nothing drawn";
  EXPECT_EQ(overlay.lastFrameOk(), desktop);
}

TEST_P(ImGuiOverlayTest, LetsGoWhenDetachedOrWhenTheWindowCloses) {
  ASSERT_TRUE(overlay.Attach(renderer));
  AddTestPanel();
  overlay.Detach();
  EXPECT_FALSE(overlay.attached());
  engine.Tick(0.02f);
  EXPECT_EQ(panelFrames, 0);

  ASSERT_TRUE(overlay.Attach(renderer)) << "it can start again on the same window";
  engine.Tick(0.02f);
  EXPECT_EQ(panelFrames, 1);
  renderer.DestroyWindow();
  EXPECT_FALSE(overlay.attached());
  overlay.DrawFrame();
  EXPECT_EQ(panelFrames, 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ImGuiOverlayTest, ::testing::Values(GlProfile::Core33, GlProfile::Es30),
                         [](const auto& info) { return info.param == GlProfile::Core33 ? "Core33" : "Es30"; });

}  // namespace
}  // namespace engine
