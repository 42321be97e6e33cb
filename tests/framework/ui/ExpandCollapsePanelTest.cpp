/*
 * Follows an ExpandCollapsePanel frame by frame through its two-part animation. Closing fades the
 * content out, hides it, then shrinks the panel; opening grows the panel, shows the content, then
 * fades it in. A frame counts as 0.1 s, so with the default 0.5 s for each part a whole change
 * takes 10 frames. MakePanel builds the objects and subscribes two logs, started and switched,
 * whose entries carry the frame number, so the tests can check both the order and the exact moment
 * of a notification.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

#include "UiHelpersFixture.h"
#include "framework/ui/ExpandCollapsePanel.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace korva::uitest {
namespace {

using Condition = ExpandCollapsePanel::ECPCondition;

// A panel 400 wide that is 600 tall expanded and 80 collapsed, its content under
// it, and a log of what it tells, with the frame each call came in.
class ExpandCollapsePanelTest : public UiHelpersFixture {
 protected:
  static constexpr glm::vec2 kExpanded{400.0f, 600.0f};
  static constexpr glm::vec2 kCollapsed{400.0f, 80.0f};

  struct Told {
    Condition condition;
    long frame;
    bool operator==(const Told&) const = default;
  };

  // `fields` are added to the panel's; `content` is the content object's (its
  // components replace the plain rectangle and group).
  ExpandCollapsePanel& MakePanel(Condition start, nlohmann::json fields = nlohmann::json::object(),
                                 nlohmann::json content = nlohmann::json::object()) {
    // The keys set here replace the caller's values of the same name, so a caller can add
    // durations but not change the sizes or the start condition.
    fields["targetTransform"] = "Canvas/Panel";
    fields["contentCanvasGroup"] = "Canvas/Panel/Content";
    fields["startCondition"] = static_cast<int>(start);
    fields["expandedSize"] = {kExpanded.x, kExpanded.y};
    fields["collapsedSize"] = {kCollapsed.x, kCollapsed.y};
    content["name"] = "Content";
    // A caller that passes its own components must include a CanvasGroup, since ContentAlpha reads
    // it.
    if (!content.contains("components")) {
      content["components"] = R"([{"type": "RectTransform"}, {"type": "CanvasGroup"}])"_json;
    }
    Build({{{"name", "Canvas"},
            {"components", R"([{"type": "RectTransform"}, {"type": "CanvasScaler"}, {"type": "Canvas"}])"_json},
            {"children",
             {{{"name", "Panel"},
               {"components",
                {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {kExpanded.x, kExpanded.y}}}}},
                 {{"type", "ExpandCollapsePanel"}, {"fields", fields}}}},
               {"children", {content}}}}}}});
    ExpandCollapsePanel& panel = Get<ExpandCollapsePanel>("Canvas/Panel");
    panel.SubscribeOnStartSwitching(ExpandCollapsePanel::Handler(
        [this](Condition c) { started.push_back({c, engine::Time::frameCount}); }));
    panel.SubscribeOnConditionSwitched(ExpandCollapsePanel::Handler(
        [this](Condition c) { switched.push_back({c, engine::Time::frameCount}); }));
    return panel;
  }

  glm::vec2 Size() { return Get<engine::RectTransform>("Canvas/Panel").sizeDelta(); }
  engine::GameObject& Content() { return Find("Canvas/Panel/Content"); }
  float ContentAlpha() { return Content().GetComponent<engine::CanvasGroup>()->alpha; }

  std::vector<Told> started;
  std::vector<Told> switched;
};

TEST_F(ExpandCollapsePanelTest, PanelCreatedCollapsedReadsExpandedUntilItHasClosed) {
  ExpandCollapsePanel& panel = MakePanel(Condition::Collapsed);
  const long created = engine::Time::frameCount;
  EXPECT_EQ(panel.currentCondition, Condition::Expanded);
  Frames(4);  // fading out
  EXPECT_TRUE(Content().activeSelf());
  EXPECT_GT(ContentAlpha(), 0.0f);
  EXPECT_LT(ContentAlpha(), 1.0f);
  EXPECT_EQ(Size(), kExpanded);
  Frame();  // faded out: hidden, and the size starts to go
  EXPECT_FALSE(Content().activeSelf());
  // Nine frames in, four of the five for the size have passed, so the height is between 600 and 80
  // and the condition has not changed yet.
  Frames(4);
  EXPECT_EQ(panel.currentCondition, Condition::Expanded);
  EXPECT_LT(Size().y, kExpanded.y);
  EXPECT_GT(Size().y, kCollapsed.y);
  EXPECT_TRUE(switched.empty());
  Frame();
  EXPECT_EQ(panel.currentCondition, Condition::Collapsed);
  EXPECT_EQ(Size(), kCollapsed);
  EXPECT_EQ(ContentAlpha(), 0.0f);
  EXPECT_EQ(switched, (std::vector<Told>{{Condition::Collapsed, created + 10}}));
  EXPECT_TRUE(started.empty()) << "the first animation is not a switch";
}

TEST_F(ExpandCollapsePanelTest, PanelCreatedExpandedGrowsThenFadesItsContentIn) {
  // The content starts inactive with alpha 0, so its appearing and fading in can be seen to be the
  // panel's work.
  ExpandCollapsePanel& panel =
      MakePanel(Condition::Expanded, nlohmann::json::object(),
                R"({"active": false, "components": [{"type": "RectTransform"},
                    {"type": "CanvasGroup", "fields": {"alpha": 0}}]})"_json);
  Frames(3);  // 0.3 of 0.5 s, eased by the library's default
  // Three frames are 0.3 / 0.5 = 0.6 of the way; the expected height is 80 plus 520 times the
  // eased value of that.
  const float v = engine::EaseValue(engine::kDefaultEase, 0.6f);
  EXPECT_NEAR(Size().y, kCollapsed.y + (kExpanded.y - kCollapsed.y) * v, 1e-3f);
  Frame();
  EXPECT_FALSE(Content().activeSelf()) << "content waits for the size";
  Frame();
  EXPECT_TRUE(Content().activeSelf());
  EXPECT_EQ(Size(), kExpanded);
  Frames(4);
  EXPECT_GT(ContentAlpha(), 0.0f);
  EXPECT_LT(ContentAlpha(), 1.0f);
  EXPECT_TRUE(switched.empty());
  Frame();
  EXPECT_EQ(ContentAlpha(), 1.0f);
  EXPECT_EQ(panel.currentCondition, Condition::Expanded);
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(switched[0].condition, Condition::Expanded);
  EXPECT_TRUE(started.empty());
}

TEST_F(ExpandCollapsePanelTest, SwitchFromExpandedTellsTheStartAtOnceAndTheEndAfterFadeAndSize) {
  struct Case {
    float hideFade;
    float hideSize;
    int frames;
  };
  // The frame count is the two durations added: 0.2 + 0.3 s is 5 frames. A size duration of 0 ends
  // the switch in the frame that ends the fade, the third.
  const Case cases[] = {{0.5f, 0.5f, 10}, {0.2f, 0.3f, 5}, {0.3f, 0.0f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fade " << c.hideFade << " s, size " << c.hideSize << " s");
    ExpandCollapsePanel& panel =
        MakePanel(Condition::Expanded, {{"hideFadeDuration", c.hideFade}, {"hideSizeDuration", c.hideSize}});
    // The opening animation keeps its default durations in every case and needs 10 frames; its
    // entry is then cleared from the logs.
    Frames(10);
    ASSERT_EQ(panel.currentCondition, Condition::Expanded);
    started.clear();
    switched.clear();

    panel.SwitchCondition();
    const long asked = engine::Time::frameCount;
    EXPECT_EQ(panel.currentCondition, Condition::Switching);
    // No frame has passed since the call, so the start is told from within SwitchCondition, naming
    // the condition being moved to.
    EXPECT_EQ(started, (std::vector<Told>{{Condition::Collapsed, asked}}));
    Frames(c.frames - 1);
    EXPECT_EQ(panel.currentCondition, Condition::Switching);
    EXPECT_TRUE(switched.empty());
    Frame();
    EXPECT_EQ(panel.currentCondition, Condition::Collapsed);
    EXPECT_EQ(switched, (std::vector<Told>{{Condition::Collapsed, asked + c.frames}}));
    EXPECT_FALSE(Content().activeSelf());

    // The next case builds objects under the same paths, so these must be gone at once for Get to
    // find the new panel.
    engine.DestroyImmediate(Find("Canvas"));
    started.clear();
    switched.clear();
  }
}

TEST_F(ExpandCollapsePanelTest, SwitchWhileSwitchingIsIgnored) {
  ExpandCollapsePanel& panel = MakePanel(Condition::Expanded);
  Frames(10);
  switched.clear();

  panel.SwitchCondition();
  Frames(3);
  // Three frames in, the content is still fading. A call that restarted the animation would put
  // the end past frame 10, and one kept for later would show in the 10 further frames below.
  panel.SwitchCondition();
  EXPECT_EQ(panel.currentCondition, Condition::Switching);
  EXPECT_EQ(started.size(), 1u);
  Frames(7);
  EXPECT_EQ(panel.currentCondition, Condition::Collapsed);
  Frames(10);
  EXPECT_EQ(panel.currentCondition, Condition::Collapsed) << "the ignored call left nothing behind";
  ASSERT_EQ(switched.size(), 1u);
  EXPECT_EQ(Size(), kCollapsed);

  // From rest it switches back.
  panel.SwitchCondition();
  // The target follows from the condition at rest: a collapsed panel heads for Expanded, and this
  // is told before a frame passes.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1].condition, Condition::Expanded);
  Frames(10);
  EXPECT_EQ(panel.currentCondition, Condition::Expanded);
  EXPECT_EQ(Size(), kExpanded);
  EXPECT_TRUE(Content().activeSelf());
  EXPECT_EQ(ContentAlpha(), 1.0f);
}

}  // namespace
}  // namespace korva::uitest
