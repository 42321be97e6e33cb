#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace engine::uitest {
namespace {

using Events = std::vector<std::string>;

struct Clicks {
  int count = 0;
  void OnClick() { ++count; }
};

// Two buttons on a 540x960 screen, 200x200 units (100x100 pixels) each: Back around
// pixel (270, 480), Front drawn after it around (320, 480); they overlap on x 270..320.
class EventSystemTest : public UiFixture {
 protected:
  EventSystemTest() {
    back.gameObject().AddComponent<Button>().onClick.Subscribe(&backClicks, &Clicks::OnClick);
    front.gameObject().AddComponent<Button>().onClick.Subscribe(&frontClicks, &Clicks::OnClick);
  }

  Canvas& canvas = MakeCanvas("Canvas");
  Image& back = Box("Back", canvas.gameObject(), {0, 0}, {200, 200});
  Image& front = Box("Front", canvas.gameObject(), {100, 0}, {200, 200});
  PointerProbe& backProbe = back.gameObject().AddComponent<PointerProbe>();
  PointerProbe& frontProbe = front.gameObject().AddComponent<PointerProbe>();
  Clicks backClicks, frontClicks;
};

TEST_F(EventSystemTest, ThePressGoesToTheTopmostElementWhichKeepsThePointerUntilRelease) {
  Down({300, 480});  // in the overlap
  Move({310, 490});
  Move({500, 900});  // far off both buttons: the front one still gets the drags
  Up({500, 900});
  EXPECT_EQ(frontProbe.events, (Events{"down@300,480", "drag@310,490", "drag@500,900", "up@500,900"}));
  EXPECT_TRUE(backProbe.events.empty());
  EXPECT_EQ(frontClicks.count, 0) << "released away from it";

  // The pointer's data: movement since the previous event, where it went down, who took it.
  const std::vector<PointerEventData>& d = frontProbe.data;
  EXPECT_EQ(d[0].delta, glm::vec2(0, 0));
  EXPECT_EQ(d[1].delta, glm::vec2(10, 10));
  EXPECT_EQ(d[2].delta, glm::vec2(190, 410));
  EXPECT_EQ(d[3].pressPosition, glm::vec2(300, 480));
  EXPECT_EQ(d[3].pointerPress.Get(), &front.gameObject());
  EXPECT_EQ(d[3].pointerDrag.Get(), &front.gameObject());
  EXPECT_FALSE(events().IsPointerDown(0));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheElementThatWasPressed) {
  Down({240, 480});  // the back button, where the front one does not cover it
  Up({245, 470});
  Down({240, 480});
  Up({300, 480});  // released over the front button instead
  Down({300, 480});
  Move({600, 480});
  Move({310, 480});  // dragged off and back on
  Up({310, 480});
  EXPECT_EQ(backClicks.count, 1);
  EXPECT_EQ(frontClicks.count, 1);
  EXPECT_EQ(backProbe.events, (Events{"down@240,480", "up@245,470", "click@245,470", "down@240,480", "up@300,480"}));
  EXPECT_EQ(frontProbe.events.back(), "click@310,480");
}

TEST_F(EventSystemTest, AButtonLooksPressedWhileHeld) {
  Button& button = *front.gameObject().GetComponent<Button>();
  EXPECT_EQ(front.tint(), button.normalColor);
  Down({350, 480});
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(front.tint(), button.pressedColor);
  EXPECT_FLOAT_EQ(button.visualScale(), button.pressedScale);
  Move({520, 100});
  EXPECT_TRUE(button.isPressed()) << "held, though off it";
  Up({520, 100});
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(front.tint(), button.normalColor);
  EXPECT_FLOAT_EQ(button.visualScale(), 1.0f);
}

TEST_F(EventSystemTest, AnElementWithoutHandlersPassesThePressToTheNearestAncestorWithOne) {
  Image& label = Box("Label", front.gameObject(), {0, 0}, {50, 50});  // over the front button's centre
  Down({320, 480});
  Up({320, 480});
  EXPECT_EQ(frontProbe.events, (Events{"down@320,480", "up@320,480", "click@320,480"}));
  EXPECT_EQ(frontProbe.data[0].pointerPressRaycast.Get(), &label.gameObject());
  EXPECT_EQ(frontClicks.count, 1);
}

TEST_F(EventSystemTest, AGraphicThatCatchesNothingOrAGroupThatBlocksNothingLetsPointersThrough) {
  front.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  Down({300, 480});
  Up({300, 480});
  EXPECT_TRUE(frontProbe.events.empty());
  EXPECT_EQ(backProbe.events, (Events{"down@300,480", "up@300,480", "click@300,480"}));

  back.raycastTarget = false;
  Down({250, 480});
  Up({250, 480});
  EXPECT_EQ(backProbe.events.size(), 3u) << "nothing catches pointers there now";
}

TEST_F(EventSystemTest, AButtonInANonInteractableGroupStillCatchesThePointerButDoesNotClick) {
  CanvasGroup& group = front.gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Button& button = *front.gameObject().GetComponent<Button>();
  engine.Tick(0.02f);  // the button follows its group's state once a frame
  EXPECT_EQ(front.tint(), button.disabledColor);
  Down({300, 480});
  EXPECT_FALSE(button.isPressed());
  Up({300, 480});
  EXPECT_EQ(frontClicks.count, 0);
  EXPECT_TRUE(backProbe.events.empty()) << "the front button is still on top";
  group.interactable = true;
  Down({300, 480});
  Up({300, 480});
  EXPECT_EQ(frontClicks.count, 1);
}

TEST_F(EventSystemTest, EachPointerKeepsItsOwnTarget) {
  Down({240, 480}, 1);  // back
  Down({350, 480}, 2);  // front
  Move({100, 100}, 1);
  Move({400, 400}, 2);
  Up({100, 100}, 1);
  Up({400, 400}, 2);
  EXPECT_EQ(backProbe.events, (Events{"down@240,480", "drag@100,100", "up@100,100"}));
  EXPECT_EQ(frontProbe.events, (Events{"down@350,480", "drag@400,400", "up@400,400"}));
  // Moves and releases of a pointer that is not down reach nobody.
  Move({240, 480}, 3);
  Up({240, 480}, 3);
  EXPECT_EQ(backProbe.events.size(), 3u);
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsOnTopAndAHiddenElementCatchesNothing) {
  Canvas& overlay = MakeCanvas("Overlay", 5);
  Image& cover = Box("Cover", overlay.gameObject(), {0, 0}, {1080, 400});
  PointerProbe& coverProbe = cover.gameObject().AddComponent<PointerProbe>();
  Canvas& underneath = MakeCanvas("Underneath", -1);  // enabled later, sorted behind
  Image& low = Box("Low", underneath.gameObject(), {0, 0}, {1080, 1920});
  PointerProbe& lowProbe = low.gameObject().AddComponent<PointerProbe>();

  Down({300, 480});
  Up({300, 480});
  EXPECT_EQ(coverProbe.events.size(), 3u);
  cover.gameObject().SetActive(false);
  Down({300, 480});
  Up({300, 480});
  EXPECT_EQ(frontProbe.events.size(), 3u);
  Down({100, 100});  // outside both buttons: the full-screen image of the canvas behind
  Up({100, 100});
  EXPECT_EQ(lowProbe.events.size(), 3u);
}

}  // namespace
}  // namespace engine::uitest
