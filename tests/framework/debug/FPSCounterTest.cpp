/*
 * Checks the frame rate label in two parts: the formatting as a plain function, and the component
 * as it runs on an object with a Text. The component writes on its first frame and then holds the
 * label until its update time has passed, so the tests choose frame lengths that would give a
 * different number if it refreshed too early.
 */
#include "framework/debug/FPSCounter.h"

#include <gtest/gtest.h>

#include "../FrameworkTestKit.h"
#include "framework/access/FrameworkError.h"
#include "platform/ui/Text.h"

namespace korva::fwtest {
namespace {

TEST(FPSCounterFormatTest, RoundsTheRateToTheNearestIntegerWithHalvesToEven) {
  const std::pair<float, const char*> cases[] = {
      {1.0f / 60.0f, "FPS: 60"}, {1.0f / 30.0f, "FPS: 30"}, {0.25f, "FPS: 4"},
      {0.4f, "FPS: 2"},   // 2.5 goes down to even
      {2.0f, "FPS: 0"},   // 0.5 goes down to even
      {0.0f, "FPS: 0"},
  };
  for (const auto& [frameTime, expected] : cases) EXPECT_EQ(FPSCounter::FormatFps(frameTime), expected) << frameTime;
}

class FPSCounterTest : public FrameworkTest {
 protected:
  engine::GameObject& label = engine::GameObject::Create("FPS");
  engine::Text& text = label.AddComponent<engine::Text>();
};

TEST_F(FPSCounterTest, ShowsTheRateFromItsFirstFrameAndRefreshesOncePerUpdateTime) {
  label.AddComponent<FPSCounter>();
  engine.Tick(1.0f / 60.0f);
  EXPECT_EQ(text.text, "FPS: 60");

  // The rate drops, but the counter waits out its second before showing it.
  std::vector<std::string> shown;
  // After the first frame the quarter-second ticks add up to 0.25, 0.5, 0.75 and 1.0, so the
  // fourth is the first to refresh: 1 / 0.25 = 4.
  for (int frame = 0; frame < 6; ++frame) {
    engine.Tick(0.25f);
    shown.push_back(text.text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"FPS: 60", "FPS: 60", "FPS: 60", "FPS: 4", "FPS: 4", "FPS: 4"}));
}

TEST_F(FPSCounterTest, StopsWithItsObjectAndNeedsATextBesideIt) {
  // With no waiting time, the later 0.25 s tick would change the label to 4 if the counter still
  // ran. The unchanged 2 is therefore due to the inactive object.
  label.AddComponent<FPSCounter>().updateTime = 0.0f;
  engine.Tick(0.5f);
  EXPECT_EQ(text.text, "FPS: 2");
  label.SetActive(false);
  engine.Tick(0.25f);
  EXPECT_EQ(text.text, "FPS: 2");

  // The missing Text is noticed when the counter runs its first frame, so the error comes out of
  // Tick and not out of AddComponent.
  engine::GameObject::Create("Bare").AddComponent<FPSCounter>();
  EXPECT_THROW(engine.Tick(0.25f), FrameworkError);
}

}  // namespace
}  // namespace korva::fwtest
