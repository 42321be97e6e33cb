/*
 * Checks that an ECPImageSwitcher swaps an image's sprite when its ExpandCollapsePanel begins a
 * switch, and leaves it alone during the panel's first animation. The panel and arrow are built
 * from JSON, the switcher names both, and SwitchCondition is what sets off the change. The arrow
 * starts with Green, which is neither of the switcher's two sprites, so an early swap would show.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiHelpersFixture.h"
#include "framework/ui/ECPImageSwitcher.h"
#include "framework/ui/ExpandCollapsePanel.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/Sprite.h"
#include "platform/ui/Image.h"

namespace korva::uitest {
namespace {

class ECPImageSwitcherTest : public UiHelpersFixture {
 protected:
  ECPImageSwitcherTest() { engine::ResourceStore::Current().SetRoot(std::string(STONEWALL_TEST_FIXTURES) + "/content"); }

  // The expectations compare shared pointers, so they count on the store giving the same sprite
  // again for a path in use.
  std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
    return engine::ResourceStore::Current().LoadSprite(path);
  }
};

TEST_F(ECPImageSwitcherTest, PictureChangesWhenASwitchBeginsButNotAtCreation) {
  Build(R"([{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": [
               {"name": "Panel", "components": [
                 {"type": "RectTransform"},
                 {"type": "ExpandCollapsePanel", "fields": {"startCondition": 1, "expandedSize": [100, 300],
                                                            "collapsedSize": [100, 40]}}]},
               {"name": "Arrow", "components": [
                 {"type": "RectTransform"},
                 {"type": "Image", "fields": {"sprite": "Sprites/Dots/More/Green"}},
                 {"type": "ECPImageSwitcher", "fields": {"ecp": "Canvas/Panel", "imageToSwap": "Canvas/Arrow",
                   "collapsedSprite": "Sprites/Dots/Red", "expandedSprite": "Sprites/Dots/Blue"}}]}]}])"_json);
  auto& panel = Get<ExpandCollapsePanel>("Canvas/Panel");
  const engine::Image& image = Get<engine::Image>("Canvas/Arrow");
  Frames(12);
  ASSERT_EQ(panel.currentCondition, ExpandCollapsePanel::ECPCondition::Collapsed);
  EXPECT_EQ(image.sprite, Sprite("Sprites/Dots/More/Green"));

  panel.SwitchCondition();
  // Checked without a frame in between: the swap happens within SwitchCondition.
  EXPECT_EQ(image.sprite, Sprite("Sprites/Dots/Blue"));
  // Lets the expansion finish, as a panel still switching ignores the call.
  Frames(12);
  panel.SwitchCondition();
  EXPECT_EQ(image.sprite, Sprite("Sprites/Dots/Red")) << "as soon as the collapse begins";
}

}  // namespace
}  // namespace korva::uitest
