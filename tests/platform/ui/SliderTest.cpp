#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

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

}  // namespace
}  // namespace engine
