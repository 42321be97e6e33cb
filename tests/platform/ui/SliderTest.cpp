#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct Recorder {
  std::vector<float> values;
  void OnValue(float value) { values.push_back(value); }
};

TEST(SliderTest, SetValueClampsAndAnnouncesOnlyChanges) {
  Engine engine;
  Slider& slider = GameObject::Create("Slider").AddComponent<Slider>();
  slider.minValue = -1.0f;
  slider.maxValue = 2.0f;
  Recorder recorder;
  slider.onValueChanged.Subscribe(&recorder, &Recorder::OnValue);

  slider.SetValue(0.5f);
  slider.SetValue(0.5f);  // no change
  slider.SetValue(9.0f);
  slider.SetValue(3.0f);  // clamps to the same end
  slider.SetValue(-4.0f);
  slider.SetValueWithoutNotify(1.0f);
  EXPECT_EQ(recorder.values, (std::vector<float>{0.5f, 2.0f, -1.0f}));
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

// A bar 800x40 units (400x20 pixels) across the middle of the screen, from x 70 to 470.
class SliderDragTest : public uitest::UiFixture {
 protected:
  SliderDragTest() {
    slider.fillRect = &Element("Fill", bar.gameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slider.handleRect = &Element("Handle", bar.gameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 40});
    slider.handleRect->gameObject().AddComponent<Image>();
    slider.minValue = 10.0f;
    slider.maxValue = 20.0f;
    slider.onValueChanged.Subscribe(&recorder, &Recorder::OnValue);
  }

  Canvas& canvas = MakeCanvas("Canvas");
  RectTransform& bar = Element("Bar", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                               {800, 40});
  Image& background = bar.gameObject().AddComponent<Image>();
  Slider& slider = bar.gameObject().AddComponent<Slider>();
  Recorder recorder;
};

TEST_F(SliderDragTest, PressingAndDraggingMoveTheValueAndItsFillAndHandle) {
  Down({170, 480});  // a quarter along
  EXPECT_FLOAT_EQ(slider.value(), 12.5f);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 0.25f);
  EXPECT_FLOAT_EQ(slider.handleRect->anchorMin().x, 0.25f);
  EXPECT_NEAR(slider.handleRect->screenRect().center().x, 170.0f, 1e-3f);
  Move({370, 700});  // three quarters, far above the bar: still held
  EXPECT_FLOAT_EQ(slider.value(), 17.5f);
  Move({900, 480});  // beyond the end
  Up({900, 480});
  EXPECT_FLOAT_EQ(slider.value(), 20.0f);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 1.0f);
  EXPECT_EQ(recorder.values, (std::vector<float>{12.5f, 17.5f, 20.0f}));

  slider.direction = Slider::Direction::RightToLeft;
  slider.wholeNumbers = true;
  Down({170, 480});  // a quarter from the left is three quarters from the right end
  EXPECT_FLOAT_EQ(slider.value(), 18.0f) << "17.5 rounded";
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMin().x, 0.2f);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 1.0f);
  Up({170, 480});

  slider.interactable = false;
  Down({470, 480});
  EXPECT_FLOAT_EQ(slider.value(), 18.0f);
}

// The same bar stood on end: 40x800 units (20x400 pixels), from y 280 to 680
// measured up from the bottom of the screen.
class VerticalSliderTest : public SliderDragTest, public ::testing::WithParamInterface<Slider::Direction> {
 protected:
  VerticalSliderTest() {
    bar.SetSizeDelta({40, 800});
    slider.fillRect->SetAnchorMin({0, 0});
    slider.fillRect->SetAnchorMax({1, 0});
    slider.handleRect->SetAnchorMin({0.5f, 0});
    slider.handleRect->SetAnchorMax({0.5f, 0});
    slider.handleRect->SetSizeDelta({40, 20});
    slider.direction = GetParam();
  }
};

TEST_P(VerticalSliderTest, TheValueGrowsTowardsTheEndItsDirectionNames) {
  const bool upwards = GetParam() == Slider::Direction::BottomToTop;
  Down({270, 380});  // a quarter of the way up
  EXPECT_FLOAT_EQ(slider.value(), upwards ? 12.5f : 17.5f);
  EXPECT_NEAR(slider.handleRect->screenRect().center().y, 380.0f, 1e-3f) << "the handle sits under the finger";
  Move({900, 630});  // seven eighths up, far beside the bar: still held
  EXPECT_FLOAT_EQ(slider.value(), upwards ? 18.75f : 11.25f);
  Up({900, 630});
  // The fill runs from the direction's start to the value.
  const Rect fill = slider.fillRect->screenRect();
  EXPECT_NEAR(upwards ? fill.min().y : fill.max().y, upwards ? 280.0f : 680.0f, 1e-3f);
  EXPECT_NEAR(upwards ? fill.max().y : fill.min().y, 630.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, VerticalSliderTest,
                         ::testing::Values(Slider::Direction::BottomToTop, Slider::Direction::TopToBottom));

}  // namespace
}  // namespace engine
