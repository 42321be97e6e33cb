/*
 * Checks SdlWindow on real windows: opening and closing, the sizes it reports, passing events to
 * listeners, and the choice of GL profile. A RecordingListener writes down what it hears, and the
 * listener tests pump once and clear the logs first, so that events left from opening do not
 * count. Those listeners are locals that end before the fixture's window does, so each is removed
 * from the window before its test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "platform/app/Window.h"
#include "platform/app/WindowListener.h"

namespace engine {
namespace {

// On a quit request it can also remove another listener while the window is still handing out that
// event; removeOnQuit and toRemove have to be set together.
struct RecordingListener : WindowListener {
  std::vector<std::string> log;
  int rawEvents = 0;
  SdlWindow* removeOnQuit = nullptr;
  WindowListener* toRemove = nullptr;

  void OnRawEvent(const void* event) override {
    if (event) ++rawEvents;
  }
  void OnQuitRequested() override {
    log.push_back("quit");
    if (removeOnQuit) removeOnQuit->RemoveListener(*toRemove);
  }
  void OnFocusChanged(bool focus) override { log.push_back(focus ? "focus" : "blur"); }
  void OnResized(int w, int h) override { log.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rendertest::UseOffscreenVideoUnlessSet();
    if (!window.Open(WindowSettings{})) GTEST_SKIP() << "no window or GL context can be made here";
  }
  SdlWindow window;
};

TEST_F(WindowTest, OpensPortraitWithAGlContext) {
  EXPECT_TRUE(window.isOpen());
  EXPECT_EQ(window.windowSize(), glm::ivec2(540, 960));
  // High-DPI screens give more pixels than points, never fewer.
  EXPECT_GE(window.drawableSize().x, 540);
  EXPECT_GE(window.drawableSize().y, 960);
  EXPECT_FALSE(window.videoDriver().empty());
  window.Close();
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(window.drawableSize(), glm::ivec2(0));
}

TEST_F(WindowTest, PumpDeliversQuitToEveryListenerAndRawEventsFirst) {
  RecordingListener first, second;
  window.AddListener(first);
  window.AddListener(second);
  window.PumpEvents();  // whatever opening the window queued
  first.log.clear();
  second.log.clear();
  const int rawBefore = first.rawEvents;

  EXPECT_FALSE(window.quitRequested());
  window.RequestQuit();
  EXPECT_FALSE(window.quitRequested()) << "delivered by the pump, not at once";
  window.PumpEvents();
  EXPECT_TRUE(window.quitRequested());
  EXPECT_EQ(first.log, std::vector<std::string>{"quit"});
  EXPECT_EQ(second.log, std::vector<std::string>{"quit"});
  EXPECT_EQ(first.rawEvents, rawBefore + 1);

  // A listener removed during delivery hears nothing more, even of that event.
  first.removeOnQuit = &window;
  first.toRemove = &second;
  window.RequestQuit();
  window.PumpEvents();
  // Relies on first being told before second, the order they were added in: first logs its second
  // quit and removes second, whose log stays at one.
  EXPECT_EQ(first.log.size(), 2u);
  EXPECT_EQ(second.log.size(), 1u);
  window.RemoveListener(first);
}

TEST_F(WindowTest, ResizingReportsTheNewDrawableSize) {
  RecordingListener listener;
  window.AddListener(listener);
  window.PumpEvents();
  listener.log.clear();
  window.SetSize(300, 400);
  window.PumpEvents();
  // The report is in pixels while SetSize takes points: at two pixels a point, 300x400 would be
  // reported as 600x800.
  const glm::ivec2 pixels = window.drawableSize();
  EXPECT_EQ(window.windowSize(), glm::ivec2(300, 400));
  ASSERT_FALSE(listener.log.empty());
  EXPECT_EQ(listener.log.back(), "resize " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y));
  window.RemoveListener(listener);
}

TEST(WindowProfileTest, OpensEitherProfileOnRequest) {
  rendertest::UseOffscreenVideoUnlessSet();
  {
    SdlWindow any;
    // This window only finds out whether one can be opened at all. Its block ends before the
    // profiles are tried, and from then on a window that does not open is a failure, not a skip.
    if (!any.Open(WindowSettings{})) GTEST_SKIP() << "no window or GL context can be made here";
  }
  for (GlProfile profile : {GlProfile::Core33, GlProfile::Es30}) {
    SdlWindow window;
    WindowSettings settings;
    settings.width = 64;
    settings.height = 96;
    settings.profile = profile;
    if (!window.Open(settings)) {
      ADD_FAILURE() << "profile " << static_cast<int>(profile) << " could not be opened";
      continue;
    }
    EXPECT_EQ(window.isGles(), profile == GlProfile::Es30);
  }
}

}  // namespace
}  // namespace engine
