/*
 * Checks the row that joins a slider, a text and a list of subscribers. A change made on the
 * slider passes through the box, which writes it into the text and calls the subscribers. The
 * starting value takes the same path, but only on the box's first frame, so subscribing before
 * that tick is what lets a listener hear it.
 */
#include "framework/debug/DebugSliderBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "../FrameworkTestKit.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace korva::fwtest {
namespace {

struct Listener {
  std::vector<float> values;
  void OnValue(float value) { values.push_back(value); }
};

class DebugSliderBoxTest : public FrameworkTest {
 protected:
  DebugSliderBoxTest() {
    slider.maxValue = 10.0f;
    // Set without notifying, so that 2.5 can reach the text only through the box's own first
    // frame.
    slider.SetValueWithoutNotify(2.5f);
    box.slider.Reset(&slider);
    box.valueText.Reset(&text);
  }

  engine::GameObject& row = engine::GameObject::Create("Speed");
  engine::Slider& slider = engine::GameObject::Create("Slider", row.transform()).AddComponent<engine::Slider>();
  engine::Text& text = engine::GameObject::Create("Value", row.transform()).AddComponent<engine::Text>();
  DebugSliderBox& box = row.AddComponent<DebugSliderBox>();
  Listener listener;
};

TEST_F(DebugSliderBoxTest, ShowsAndAnnouncesTheStartingValueOnItsFirstFrameThenEveryChange) {
  box.SubscribeOnValueChanged(DebugSliderBox::Handler(&listener, &Listener::OnValue));
  EXPECT_EQ(text.text, "");
  engine.Tick(0.02f);
  EXPECT_EQ(text.text, "2.5");
  EXPECT_EQ(listener.values, (std::vector<float>{2.5f}));
  EXPECT_FLOAT_EQ(box.SliderValue(), 2.5f);

  slider.SetValue(7.0f);
  slider.SetValue(40.0f);  // clamped to the slider's range
  EXPECT_EQ(text.text, "10");
  EXPECT_EQ(listener.values, (std::vector<float>{2.5f, 7.0f, 10.0f}));

  // This handler is a new object, yet it removes the earlier one, since handlers compare by target
  // and method. The text still follows the slider afterwards because it does not depend on outside
  // subscribers.
  box.UnsubscribeOnValueChanged(DebugSliderBox::Handler(&listener, &Listener::OnValue));
  slider.SetValue(0.1f);
  EXPECT_EQ(text.text, "0.1");
  EXPECT_EQ(listener.values.size(), 3u);
}

TEST(DebugSliderBoxFormatTest, ShortestTextThatReadsBackAsTheSameValue) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {1.0f / 3.0f, "0.33333334"}, {120.0f, "120"}, {0.1f, "0.1"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(DebugSliderBox::FormatValue(value), expected) << value;
}

}  // namespace
}  // namespace korva::fwtest
