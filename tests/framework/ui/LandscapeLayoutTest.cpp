/*
 * Changes the screen size between upright and wide and checks that a LandscapeLayout swaps its
 * object's rectangle between two placements. The rectangle's own values from the JSON serve while
 * the screen is taller than wide; the values in the LandscapeLayout component serve while it is
 * wider. A frame must pass after a size change before the placement is read.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "UiHelpersFixture.h"
#include "framework/ui/LandscapeLayout.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace korva::uitest {
namespace {

using LandscapeLayoutTest = UiHelpersFixture;

TEST_F(LandscapeLayoutTest, EveryTurnOfTheScreenTakesTheOtherPlacementAndTheButtonFollows) {
  Build(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "CanvasScaler"}, {"type": "Canvas"}],
             "children": [{"name": "Shop", "components": [
               {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                    "anchoredPosition": [0, 250], "sizeDelta": [640, 170]}},
               {"type": "Image"},
               {"type": "LandscapeLayout", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                                      "anchoredPosition": [-60, 60], "sizeDelta": [600, 160],
                                                      "scale": 0.8}}]}]}])"_json);
  const auto& rect = Get<engine::RectTransform>("Canvas/Shop");
  // The list also goes from one wide size to another and ends at the size it began with, which
  // checks that turning there and back restores the first placement.
  const struct {
    int width, height;
    bool landscape;
  } turns[] = {{540, 960, false}, {960, 540, true}, {1280, 720, true}, {720, 1280, false}, {540, 960, false}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(std::to_string(turn.width) + "x" + std::to_string(turn.height));
    engine::Screen::width = turn.width;
    engine::Screen::height = turn.height;
    Frame();
    EXPECT_EQ(Get<LandscapeLayout>("Canvas/Shop").Landscape(), turn.landscape);
    EXPECT_EQ(rect.anchorMin(), turn.landscape ? glm::vec2(1, 0) : glm::vec2(0.5f, 0));
    // The JSON gives no pivot or scale for the upright placement, so 0.5 and 1 are expected back
    // after a wide turn.
    EXPECT_EQ(rect.pivot(), turn.landscape ? glm::vec2(1, 0) : glm::vec2(0.5f));
    EXPECT_EQ(rect.anchoredPosition(), turn.landscape ? glm::vec2(-60, 60) : glm::vec2(0, 250));
    EXPECT_EQ(rect.sizeDelta(), turn.landscape ? glm::vec2(600, 160) : glm::vec2(640, 170));
    EXPECT_FLOAT_EQ(rect.transform().localScale().x, turn.landscape ? 0.8f : 1.0f);
    // Where it is drawn now: in landscape, in the lower right corner.
    const engine::Rect drawn = rect.screenRect();
    if (turn.landscape) {
      EXPECT_GT(drawn.x, turn.width * 0.5f);
      // Anchor and pivot at the right edge with x at -60 keep the right side short of the screen's
      // edge.
      EXPECT_LT(drawn.x + drawn.width, static_cast<float>(turn.width));
    } else {
      EXPECT_NEAR(drawn.x + drawn.width * 0.5f, turn.width * 0.5f, 1.0f);
    }
  }
  // The screen size is static and would carry over into later tests, so 540 x 960 is put back.
  engine::Screen::width = 540;
  engine::Screen::height = 960;
}

}  // namespace
}  // namespace korva::uitest
