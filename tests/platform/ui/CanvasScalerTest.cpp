#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/CanvasScaler.h"

namespace engine::uitest {
namespace {

struct ScaleCase {
  int width, height;
  float match;
  float scale;
};

class CanvasScalerTest : public UiFixture {};

TEST_F(CanvasScalerTest, ScalesFromThePortraitReferenceBlendingWidthAndHeightInLogSpace) {
  const ScaleCase cases[] = {
      {540, 960, 0.5f, 0.5f},    // the headless window: half the reference each way
      {1080, 1920, 0.5f, 1.0f},  // the reference itself
      {1920, 1080, 0.5f, 1.0f},  // landscape: wider by as much as it is shorter
      {1080, 1080, 0.5f, 0.75f}, // sqrt(1 * 0.5625)
      {540, 1920, 0.0f, 0.5f},   // matching the width only
      {540, 1920, 1.0f, 1.0f},   // matching the height only
  };
  Canvas& canvas = MakeCanvas("Canvas");
  CanvasScaler& scaler = *canvas.gameObject().GetComponent<CanvasScaler>();
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    scaler.matchWidthOrHeight = c.match;
    SetScreen(c.width, c.height);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
    // The canvas covers the screen: its size in units is the screen over the scale.
    const Rect rect = canvas.RootRect(glm::vec2(c.width, c.height));
    EXPECT_NEAR(rect.width, c.width / c.scale, 1e-2f);
    EXPECT_NEAR(rect.height, c.height / c.scale, 1e-2f);
    EXPECT_NEAR(rect.x, -rect.width / 2, 1e-2f);
    EXPECT_EQ(canvas.pixelRect(), (Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
  }
}

TEST_F(CanvasScalerTest, WithoutAScalerOrOnAnEmptyScreenACanvasUnitIsAPixel) {
  Canvas& plain = MakeCanvas("Plain", 0, false);
  EXPECT_FLOAT_EQ(plain.scaleFactor(), 1.0f);
  CanvasScaler scaler;
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({0, 960}), 1.0f);
  Canvas& disabled = MakeCanvas("Disabled");
  disabled.gameObject().GetComponent<CanvasScaler>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(disabled.scaleFactor(), 1.0f);
}

}  // namespace
}  // namespace engine::uitest
