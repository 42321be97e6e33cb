/*
 * Sends pointer presses and releases through a small canvas and checks what the press effect does
 * to the objects around it: the container's scale, the button's pressed state and its click event.
 * MakeButton builds that canvas from JSON and runs one frame, after which Down and Up can reach
 * it. The click counter lives in the fixture, so the test clears it before each case builds its
 * own button.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "UiHelpersFixture.h"
#include "framework/ui/PointDownAnimation.h"
#include "platform/ui/Button.h"

namespace korva::uitest {
namespace {

// A button's container at the screen's centre, already scaled, holding the button's
// picture and, over it, the element with the press effect that takes the pointer.
class PointDownAnimationTest : public UiHelpersFixture {
 protected:
  static constexpr glm::vec2 kCentre{270.0f, 480.0f};
  static constexpr glm::vec2 kOutside{20.0f, 20.0f};

  void MakeButton(const nlohmann::json& effectFields) {
    nlohmann::json fields = effectFields;
    fields["_button"] = "Canvas/Container/Button";
    // Anchors at both corners with no extra size make a child fill its parent, so the picture and
    // the press element cover the same 300 x 120 area.
    const nlohmann::json stretched = {{"type", "RectTransform"},
                                      {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
    Build({{{"name", "Canvas"},
            {"components", R"([{"type": "RectTransform"}, {"type": "CanvasScaler"}, {"type": "Canvas"}])"_json},
            {"children",
             {{{"name", "Container"},
               {"transform", {{"scale", {1.25, 1.25, 1}}}},
               {"components", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {300, 120}}}}}}},
               {"children",
                {{{"name", "Button"},
                  {"components",
                   {stretched, {{"type", "Image"}, {"fields", {{"raycastTarget", false}}}}, {{"type", "Button"}}}}},
                 {{"name", "Press"},
                  {"components",
                   {stretched,
                    {{"type", "Image"}, {"fields", {{"color", {1, 1, 1, 0}}}}},
                    {{"type", "PointDownAnimation"}, {"fields", fields}}}}}}}}}}}});
    Get<engine::Button>("Canvas/Container/Button").onClick.Subscribe(engine::Handler<>([this] { ++clicks; }));
    Frame();  // starts the components and lays the canvas out
  }

  glm::vec3 ContainerScale() { return Find("Canvas/Container").transform().localScale(); }
  bool ButtonPressed() { return Get<engine::Button>("Canvas/Container/Button").isPressed(); }

  int clicks = 0;
};

TEST_F(PointDownAnimationTest, PressShrinksTheContainerAndEveryReleaseClicksOnce) {
  struct Case {
    const char* fields;
    float pressedScale;
  };
  // The empty object leaves the multiplier out, so the first case pins its default at 0.8.
  const Case cases[] = {{"{}", 0.8f}, {R"({"_scaleMultiplier": 0.5})", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    clicks = 0;
    MakeButton(nlohmann::json::parse(c.fields));
    EXPECT_EQ(Get<PointDownAnimation>("Canvas/Container/Press").Target(), &Find("Canvas/Container"));

    Down(kCentre);
    // The container starts at 1.25, so shrinking from there would give 1.25 x 0.8 = 1.0; the
    // expected 0.8 shows that the press counts from one.
    EXPECT_EQ(ContainerScale(), glm::vec3(c.pressedScale)) << "from (1, 1, 1), whatever it was before";
    EXPECT_TRUE(ButtonPressed());
    EXPECT_EQ(clicks, 0);
    Up(kOutside);
    EXPECT_EQ(ContainerScale(), glm::vec3(1.0f));
    EXPECT_FALSE(ButtonPressed());
    EXPECT_EQ(clicks, 1) << "a release outside clicks too";

    Down(kCentre);
    Up(kCentre);
    EXPECT_EQ(clicks, 2) << "a release over it clicks once, not twice";

    // The next case builds another canvas with the same names, so this one has to go at once or
    // the paths could lead to the old objects.
    engine.DestroyImmediate(Find("Canvas"));
  }
}

}  // namespace
}  // namespace korva::uitest
