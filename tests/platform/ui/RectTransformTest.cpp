/*
 * Checks how anchors, pivot, anchored position and size turn into a rectangle, both in its own
 * space and in screen pixels, and how screen points map back. The elements hang below a canvas
 * whose scale turns units into pixels: half a pixel per unit at the start, one after the resize.
 * Screen coordinates run from the lower-left corner with y upwards. Layout is read straight after
 * a change, without running a frame, and the last test covers a rectangle with no canvas above it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "UiFixture.h"
#include "platform/ui/RectTransform.h"

namespace engine::uitest {
namespace {

class RectTransformTest : public UiFixture {
 protected:
  Canvas& canvas = MakeCanvas("Canvas");  // 1080x1920 units on 540x960 pixels
};

// Compares with a tolerance because the values pass through scaling and rotation in floating
// point.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// One row of input and its two expected rectangles. The own rectangle has the pivot as its origin,
// so its lower-left corner is minus pivot times size: a pivot of (0.25, 0.75) and a size of 200 by
// 400 give (-50, -300).
struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  Rect own;     // in its own space, canvas units
  Rect screen;  // in pixels
};

TEST_F(RectTransformTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
  // Size is added to the anchor span, so a stretched element with size -100 across is 1080 - 100 =
  // 980 units wide. For the moved one, the centre lands at (270 + 5, 480 + 10) pixels, and taking
  // off half of 490 by 860 gives the corner (30, 60).
  const AnchorCase cases[] = {
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}, {0, 0, 540, 960}},
      {"stretch with insets, moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 20}, {-100, -200},
       {-490, -860, 980, 1720}, {30, 60, 490, 860}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {200, 100}, {0, 0, 200, 100}, {25, 30, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -40}, {300, 150}, {-300, -150, 300, 150},
       {380, 865, 150, 75}},
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {-50, -50, 100, 100},
       {245, 455, 50, 50}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 200}, {-520, -200, 1040, 200}, {10, 855, 520, 100}},
      {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {200, 400}, {-50, -300, 200, 400},
       {245, 330, 100, 200}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rect = Element(c.name, canvas.gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    ExpectRect(rect.rect(), c.own);
    ExpectRect(rect.screenRect(), c.screen);
    // Laid out, the Transform puts the pivot where the screen rectangle says.
    const glm::vec3 pivot = rect.transform().position();
    // For the off-centre pivot this is 245 + 100 * 0.25 = 270 across and 330 + 200 * 0.75 = 480
    // up, the middle of the screen where it is anchored.
    EXPECT_NEAR(pivot.x, c.screen.x + c.screen.width * c.pivot.x, 1e-3f);
    EXPECT_NEAR(pivot.y, c.screen.y + c.screen.height * c.pivot.y, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenStretchInTheirParentAndFollowAScreenResize) {
  RectTransform& panel = Element("Panel", canvas.gameObject(), {0, 0}, {0, 0}, {0, 0}, {50, 60}, {200, 100});
  RectTransform& inset = Element("Inset", panel.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  // The panel is at (25, 30) and 100 by 50 pixels; the inset loses 20 units, or 10 pixels, in each
  // direction and stays centred.
  ExpectRect(inset.screenRect(), {30, 35, 90, 40});

  // A full-HD screen: one unit per pixel; the queries need no frame in between.
  SetScreen(1080, 1920);
  ExpectRect(inset.screenRect(), {60, 70, 180, 80});
  glm::vec3 corners[4];
  inset.GetWorldCorners(corners);
  // Corner 0 is the lower left and corner 2 the upper right, whose height is 70 + 80.
  EXPECT_NEAR(corners[0].x, 60, 1e-3f);
  EXPECT_NEAR(corners[2].y, 150, 1e-3f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& rect = Element("Box", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {100, 100});
  rect.transform().SetPosition({300, 500, 0});  // pixels: 30 right and 20 up of the centre, 60 and 40 units
  EXPECT_NEAR(rect.anchoredPosition().x, 60.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 40.0f, 1e-3f);
  // The opposite direction: 100 units left is 50 pixels, so the pivot goes from 270 to 220.
  rect.SetAnchoredPosition({-100, 0});
  EXPECT_NEAR(rect.transform().position().x, 220.0f, 1e-3f);
  EXPECT_NEAR(rect.transform().position().y, 480.0f, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoTheTurnedAndScaledRectangle) {
  RectTransform& rect = Element("Stick", canvas.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                {400, 100});
  // Turned a quarter turn anticlockwise and doubled: with the canvas's half scale,
  // one unit per pixel, 400 pixels up the screen and 100 across.
  rect.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  rect.transform().SetLocalScale({2, 2, 1});
  glm::vec2 local;
  ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rect, {270, 480 + 90}, local));
  EXPECT_NEAR(local.x, 90.0f, 1e-3f);  // up the screen is along its own +x now
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
  // In the rectangle's own axes this is (190, -40), inside the half extents of 200 and 50.
  EXPECT_TRUE(rect.ContainsScreenPoint({270 + 40, 480 + 190}));
  EXPECT_FALSE(rect.ContainsScreenPoint({270 + 60, 480}));   // beyond its half width of 50
  EXPECT_FALSE(rect.ContainsScreenPoint({270, 480 + 210}));  // beyond its half length of 200
  glm::vec2 screen;
  ASSERT_TRUE(rect.LocalPointToScreenPoint({100, 25}, screen));
  // The quarter turn sends the local point (100, 25) to the offset (-25, 100).
  EXPECT_NEAR(screen.x, 270.0f - 25.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 480.0f + 100.0f, 1e-3f);
}

TEST_F(RectTransformTest, OutsideACanvasThereIsNoScreenRectangle) {
  GameObject& loose = GameObject::Create("Loose", &scene);
  RectTransform& rect = loose.AddComponent<RectTransform>();
  rect.SetSizeDelta({30, 40});
  // Size and pivot are enough for the own rectangle, so it works without a canvas.
  ExpectRect(rect.rect(), {-15, -20, 30, 40});
  glm::vec2 corners[4];
  EXPECT_FALSE(rect.GetScreenCorners(corners));
  EXPECT_EQ(rect.canvas(), nullptr);
  // The point would be inside the rectangle's own coordinates; having no canvas is what makes the
  // answer false.
  EXPECT_FALSE(rect.ContainsScreenPoint({0, 0}));
}

}  // namespace
}  // namespace engine::uitest
