/*
 * Builds a card on a half-scale canvas from JSON, then presses, drags and releases it to check its
 * position and its transparency. Pointer positions are in screen pixels, and the drag offset is
 * added to anchoredPosition unscaled.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "UiHelpersFixture.h"
#include "framework/ui/DraggableObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace korva::uitest {
namespace {

using DraggableObjectTest = UiHelpersFixture;

TEST_F(DraggableObjectTest, MovesByTheDragInScreenPixelsAndIsHalfTransparentWhileHeld) {
  Build(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "CanvasScaler"}, {"type": "Canvas"}],
             "children": [{"name": "Card", "components": [
               {"type": "RectTransform", "fields": {"sizeDelta": [200, 200], "anchoredPosition": [30, 40]}},
               {"type": "Image"}, {"type": "CanvasGroup"},
               {"type": "DraggableObject", "fields": {"canvasGroup": "Canvas/Card"}}]}]}])"_json);
  Frame();
  const auto& rect = Get<engine::RectTransform>("Canvas/Card");
  const auto& group = Get<engine::CanvasGroup>("Canvas/Card");
  // The JSON names no target, yet target holds the card's own rectangle.
  EXPECT_EQ(Get<DraggableObject>("Canvas/Card").target.Get(), &rect);
  // The canvas is at half scale on this screen: the card's centre is 15, 20 pixels off the screen's.
  const glm::vec2 at{285.0f, 500.0f};

  Down(at);
  EXPECT_EQ(group.alpha, 0.5f);
  Move(at + glm::vec2(10.0f, -5.0f));
  // The start (30, 40) plus the pixel offset (10, -5). Dividing by the half scale would have added
  // (20, -10) instead.
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(40.0f, 35.0f));
  Move(at + glm::vec2(13.0f, -1.0f));
  // The total offset from the press counts, not the sum of both offsets: (30 + 13, 40 - 1).
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(43.0f, 39.0f));
  EXPECT_EQ(group.alpha, 0.5f);
  Up(at + glm::vec2(20.0f, 20.0f));
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(rect.anchoredPosition(), glm::vec2(43.0f, 39.0f)) << "the release itself does not move it";
}

}  // namespace
}  // namespace korva::uitest
