/*
 * Checks which point, if any, FindButtonToTap gives for a button's name. The fixture builds
 * canvases with buttons and panels, and Find advances the engine by a frame before asking, so each
 * answer follows a tick made after the latest changes. The cases cover the pixel position, a child
 * over the button, buttons that must be refused, and two buttons sharing a name.
 */
#include "app/AutopilotButtons.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"

namespace stonewall::app {
namespace {

// A result screen on a 540x960 screen (canvas scale 0.5) with its button below the centre.
class AutopilotButtonsTest : public engine::uitest::UiFixture {
 protected:
  AutopilotButtonsTest() : screen(MakeCanvas("WinScreen", 50)) {}

 public:
  // Another screen opens in front, covering everything.
  void CoverWithScreen() {
    // Sorting order 60 puts it in front of the win screen's 50, and 1080x1920 units at scale 0.5
    // fill the 540x960 screen. The method is public because the case lambdas call it through a
    // base class reference, which protected access would not allow.
    engine::Canvas& shop = MakeCanvas("ShopScreen", 60);
    Box("Panel", shop.gameObject(), {0, 0}, {1080, 1920});
  }

 protected:

  engine::Button& AddButton(const std::string& name, glm::vec2 position, engine::Canvas* on = nullptr) {
    engine::Image& image = Box(name, (on ? on : &screen)->gameObject(), position, {400, 200});
    return image.gameObject().AddComponent<engine::Button>();
  }
  bool Find(const std::string& name, glm::vec2& point) {
    engine.Tick(0.1f);
    return FindButtonToTap(name, point);
  }

  engine::Canvas& screen;
};

TEST_F(AutopilotButtonsTest, TapsTheCentreOfTheButtonsRectangleOnTheScreen) {
  AddButton("ContinueButton", {0, -300});
  glm::vec2 point;
  ASSERT_TRUE(Find("ContinueButton", point));
  // 300 canvas units below the centre are 150 pixels.
  EXPECT_FLOAT_EQ(point.x, 270.0f);
  EXPECT_FLOAT_EQ(point.y, 330.0f);
  // No object has this name, so the search must fail.
  EXPECT_FALSE(Find("RestartButton", point));
}

TEST_F(AutopilotButtonsTest, ALabelOnTheButtonStillCountsAsTheButton) {
  engine::Button& button = AddButton("ContinueButton", {0, 0});
  // The label lies over the button's centre, the very point to be tapped.
  Box("Label", button.gameObject(), {0, 0}, {300, 100});
  glm::vec2 point;
  EXPECT_TRUE(Find("ContinueButton", point));
}

TEST_F(AutopilotButtonsTest, AButtonThatCannotBeSeenOrPressedIsNotTapped) {
  struct Case {
    const char* name;
    void (*spoil)(AutopilotButtonsTest&, engine::Button&);
  };
  const Case cases[] = {
      {"not interactable", [](AutopilotButtonsTest&, engine::Button& b) { b.interactable = false; }},
      {"switched off", [](AutopilotButtonsTest&, engine::Button& b) { b.gameObject().SetActive(false); }},
      {"fading in",
       [](AutopilotButtonsTest&, engine::Button& b) { b.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f; }},
      {"off the screen", [](AutopilotButtonsTest&, engine::Button& b) {
         // 3000 units are 1500 pixels above the centre, at y 1980, far beyond the top at 960.
         b.gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 3000});
       }},
      {"covered by a screen in front", [](AutopilotButtonsTest& t, engine::Button&) { t.CoverWithScreen(); }},
  };
  // The covering case has to stay last: its canvas is not removed and would hide the buttons of
  // later cases.
  for (const Case& c : cases) {
    engine::Button& button = AddButton("RestartButton", {0, 0});
    c.spoil(*this, button);
    glm::vec2 point;
    EXPECT_FALSE(Find("RestartButton", point)) << c.name;
    // Destroyed and ticked away so that the next case has only its own RestartButton.
    engine::Destroy(&button.gameObject());
    engine.Tick(0.1f);
  }
}

TEST_F(AutopilotButtonsTest, OfTwoButtonsOfOneNameTheOneInViewIsTapped) {
  engine::Canvas& behind = MakeCanvas("StartScreen", 20);
  AddButton("BackButton", {0, 0}, &behind);       // under the win screen's panel
  // 800 units are 400 pixels, so the panel spans y 280 to 680 and hides the first button at 480.
  Box("Panel", screen.gameObject(), {0, 0}, {1080, 800});
  // Its centre is at y 130 and it is 100 pixels high, from 80 to 180, clear of the panel.
  AddButton("BackButton", {0, -700}, &behind);    // below the panel: in view
  glm::vec2 point;
  ASSERT_TRUE(Find("BackButton", point));
  EXPECT_FLOAT_EQ(point.y, 480.0f - 350.0f);
}

}  // namespace
}  // namespace stonewall::app
