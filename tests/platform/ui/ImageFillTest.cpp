/*
 * Draws one image through UIDrawListBuilder and measures the triangles that come out: their
 * number, area, position and texture coordinates. It covers radial fills, linear fills and
 * pictures that keep their proportions. Positions are in screen pixels with y growing upwards, and
 * the image covers x 170 to 370 and y 380 to 580 around the centre (270, 480). The tests change
 * the image's fields and draw again, so a new list has to reflect the new settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace engine::uitest {
namespace {

// An image 400x400 units (200x200 pixels) in the middle of the 540x960 screen.
class ImageFillTest : public UiFixture {
 protected:
  ImageFillTest() { image.type = Image::Type::Filled; }

  const UIDrawList& Draw() { return engine.Module<UIDrawListBuilder>().BuildDrawList(540, 960); }

  // The share of the image's rectangle its triangles cover (they never overlap).
  static float Coverage(const UIDrawList& list) {
    double area = 0.0;
    // Takes whole triples of indices; an empty list gives a coverage of 0.
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
      const glm::vec2 a = list.vertices[list.indices[i]].position;
      const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
      const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
      // Half the cross product of two edges is the triangle's area. The absolute value makes the
      // winding irrelevant, so both fill directions can be measured.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    }
    return static_cast<float>(area / (200.0 * 200.0));
  }

  Canvas& canvas = MakeCanvas("Canvas");
  Image& image = Box("Gauge", canvas.gameObject(), {0, 0}, {400, 400});
};

// The fan has one triangle plus one for each corner the sweep has passed: 0.6 is 216 degrees, past
// the corners at 45 and 135, hence three. For 0.1 the single triangle has legs of 100 and 100 *
// tan(36 degrees), about 72.7 pixels, which is 0.0908 of the square.
struct RadialCase {
  float amount;
  std::size_t triangles;
  float coverage;
};

TEST_F(ImageFillTest, ARadialFillIsAFanFromTheCentreSweptEvenlyByAngle) {
  const RadialCase cases[] = {
      {0.0f, 0, 0.0f},
      {-0.01f, 0, 0.0f},    // a countdown's last step may leave it just below zero
      {0.1f, 1, 0.125f * std::tan(0.2f * 3.14159265f)},  // 36 degrees, short of the first corner
      {0.25f, 2, 0.25f},    // a quarter turn passes one corner
      {0.6f, 3, 0.5f + 0.125f * std::tan(0.2f * 3.14159265f)},  // 216 degrees: half, and 36 more
      {0.75f, 4, 0.75f},    // three corners
      {1.0f, 5, 1.0f},
      {1.5f, 5, 1.0f},
  };
  image.fillMethod = Image::FillMethod::Radial360;
  for (const RadialCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount));
    image.fillAmount = c.amount;
    const UIDrawList& list = Draw();
    EXPECT_EQ(list.triangleCount(), c.triangles);
    EXPECT_NEAR(Coverage(list), c.coverage, 1e-4f);
  }
}

TEST_F(ImageFillTest, ARadialFillSweepsClockwiseFromItsOriginUnlessToldOtherwise) {
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillAmount = 0.25f;
  image.fillOrigin = 2;  // from the top
  // Averages the corner points and takes off the image's centre, so the signs tell which quarter
  // the fill lies in. Their size does not matter here.
  auto centroid = [&] {
    const UIDrawList& list = Draw();
    glm::vec2 sum(0.0f);
    for (const UIVertex& v : list.vertices) sum += v.position;
    return sum / static_cast<float>(list.vertices.size()) - glm::vec2(270, 480);
  };
  const glm::vec2 clockwise = centroid();
  EXPECT_GT(clockwise.x, 0.0f) << "from twelve o'clock clockwise is the upper right";
  EXPECT_GT(clockwise.y, 0.0f);
  image.fillClockwise = false;
  const glm::vec2 anticlockwise = centroid();
  EXPECT_LT(anticlockwise.x, 0.0f);
  EXPECT_GT(anticlockwise.y, 0.0f);
}

TEST_F(ImageFillTest, ALinearFillCropsThePictureFromItsOrigin) {
  image.fillAmount = 0.3f;
  image.fillMethod = Image::FillMethod::Horizontal;
  const UIDrawList& list = Draw();
  ASSERT_EQ(list.triangleCount(), 2u);
  EXPECT_NEAR(Coverage(list), 0.3f, 1e-5f);
  // Starting at zero is enough because the positions and texture coordinates compared here are
  // positive.
  float maxX = 0, maxU = 0;
  for (const UIVertex& v : list.vertices) {
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  EXPECT_NEAR(maxX, 170.0f + 60.0f, 1e-3f);  // from the left edge at 170
  EXPECT_NEAR(maxU, 0.3f, 1e-6f) << "the picture is cropped, not squeezed";

  image.fillMethod = Image::FillMethod::Vertical;
  image.fillOrigin = 1;  // from the top
  float minY = 1e9f;
  for (const UIVertex& v : Draw().vertices) minY = std::min(minY, v.position.y);
  // The top edge is at 580 and 0.3 of 200 pixels is 60, so a fill hanging from the top reaches
  // down to 520.
  EXPECT_NEAR(minY, 580.0f - 60.0f, 1e-3f);
}

TEST_F(ImageFillTest, KeepingThePicturesProportionsShrinksItTowardsThePivot) {
  // Twice as wide as high, so in the square the width is the limit: 200 pixels wide leaves a
  // height of 100.
  auto wide = std::make_shared<Sprite>();
  wide->width = 40;
  wide->height = 20;
  wide->SetPixels(std::vector<std::uint8_t>(40 * 20 * 4, 255));
  image.sprite = wide;
  image.type = Image::Type::Simple;
  image.preserveAspect = true;
  glm::vec2 low(1e9f), high(-1e9f);
  for (const UIVertex& v : Draw().vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  EXPECT_EQ(low, glm::vec2(170, 430));  // 200 wide, 100 high, centred in the 200x200 square
  EXPECT_EQ(high, glm::vec2(370, 530));
  // Moving the pivot to the foot shifts the square to y 480 to 680. A picture still centred in it
  // would start at 530.
  image.gameObject().GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
  low = glm::vec2(1e9f);
  for (const UIVertex& v : Draw().vertices) low = glm::min(low, v.position);
  EXPECT_EQ(low.y, 480.0f) << "the square now rises from the pivot; the picture sits at its foot";
}

}  // namespace
}  // namespace engine::uitest
