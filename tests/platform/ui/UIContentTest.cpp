/*
 * Loads a complete screen from JSON, copies it, and checks that the fields arrive in the
 * components and that the copy behaves as a working screen. The fixture first writes the JSON and
 * a picture into a temporary content folder and points the resource store at it; loading by name
 * depends on that. The test then walks the copy from the canvas down to the slider, presses the
 * button and finally builds a draw list. References between objects are written in the JSON as
 * paths below the screen's root and must end up pointing into the copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "UiFixture.h"
#include "platform/content/ContentTestSupport.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace engine::uitest {
namespace {

// A screen as content describes it, with every UI field named.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}},
    {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": true, "blocksRaycasts": true}}
  ],
  "children": [
    {
      "name": "Play",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                             "anchoredPosition": [0, 100], "sizeDelta": [400, 200]}},
        {"type": "Image", "fields": {"sprite": "Sprites/Red", "color": [1, 1, 1, 1], "raycastTarget": true,
                                     "type": 1, "fillMethod": 0, "fillOrigin": 1, "fillClockwise": false,
                                     "fillAmount": 0.5, "preserveAspect": false}},
        {"type": "Button", "fields": {"interactable": true, "targetGraphic": "Play", "normalColor": [1, 1, 1, 1],
                                      "pressedColor": [0.5, 0.5, 0.5, 1], "disabledColor": [1, 1, 1, 0.25],
                                      "pressedScale": 0.9}}
      ],
      "children": [
        {
          "name": "Label",
          "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": "Play", "fontSize": 48, "alignment": 4, "lineSpacing": 1.2,
                                        "wrap": true, "fontPath": "", "color": [0, 0, 0, 1],
                                        "raycastTarget": false}}
          ]
        }
      ]
    },
    {
      "name": "Volume",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                             "sizeDelta": [-80, 60]}},
        {"type": "Image", "fields": {"color": [0.2, 0.2, 0.2, 1]}},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true,
                                      "interactable": true, "direction": 0, "fillRect": "Volume/Fill",
                                      "handleRect": "Volume/Handle"}}
      ],
      "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0],
                                                                            "anchorMax": [0, 1],
                                                                            "sizeDelta": [0, 0]}}]},
        {"name": "Handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [40, 80]}}]}
      ]
    }
  ]
})";

class UIContentTest : public UiFixture {
 protected:
  UIContentTest() {
    root.Write("Prefabs/UI/Screen.json", kScreen);
    // Opened as binary so that the picture's bytes are copied without newline translation.
    std::ifstream picture(probe::FixtureRoot() / "Sprites/Dots/Red.png", std::ios::binary);
    std::stringstream bytes;
    bytes << picture.rdbuf();
    root.Write("Sprites/Red.png", bytes.str());
    // Comes before any load, because the names used in the test and inside the JSON are resolved
    // below this folder.
    ResourceStore::Current().SetRoot(root.path());
  }

  // Built before the constructor body runs, which writes into it, and kept for the whole test.
  probe::TempContentRoot root;
};

TEST_F(UIContentTest, ContentNamesEveryFieldAndTheCopyWorks) {
  // Names carry no file extension: this one finds Screen.json, just as the sprite's name finds
  // Red.png.
  auto prefab = ResourceStore::Current().LoadTemplate("Prefabs/UI/Screen");
  ASSERT_NE(prefab, nullptr);
  // The template stays as loaded, and the checks below look at the copy.
  GameObject& screen = Instantiate(*prefab->root());

  Canvas& canvas = *screen.GetComponent<Canvas>();
  EXPECT_EQ(canvas.renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas.sortingOrder, 3);
  EXPECT_EQ(screen.GetComponent<CanvasScaler>()->referenceResolution, glm::vec2(1080, 1920));
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);  // matching the height: 960 / 1920
  EXPECT_FLOAT_EQ(screen.GetComponent<CanvasGroup>()->alpha, 0.5f);

  GameObject& play = screen.transform().Find("Play")->gameObject();
  RectTransform& playRect = *play.GetComponent<RectTransform>();
  EXPECT_EQ(playRect.anchorMin(), glm::vec2(0.5f, 0));
  EXPECT_EQ(playRect.pivot(), glm::vec2(0.5f, 0));
  EXPECT_EQ(playRect.anchoredPosition(), glm::vec2(0, 100));
  EXPECT_EQ(playRect.sizeDelta(), glm::vec2(400, 200));
  // Anchor and pivot are both at bottom centre. Raised by 100 units the pivot is at (270, 50)
  // pixels, and a width of 200 puts the left edge at 170.
  EXPECT_EQ(playRect.screenRect(), (Rect{170, 50, 200, 100}));

  Image& image = *play.GetComponent<Image>();
  // The JSON holds a name; by now it has become a loaded sprite.
  ASSERT_NE(image.sprite, nullptr);
  EXPECT_EQ(image.sprite->path(), "Sprites/Red");
  // Enums are written as numbers in content, 1 for the image type and 0 for the fill method here.
  // Renumbering an enum would silently change what existing content means.
  EXPECT_EQ(image.type, Image::Type::Filled);
  EXPECT_EQ(image.fillMethod, Image::FillMethod::Horizontal);
  EXPECT_EQ(image.fillOrigin, 1);
  EXPECT_FALSE(image.fillClockwise);
  EXPECT_FLOAT_EQ(image.fillAmount, 0.5f);

  Button& button = *play.GetComponent<Button>();
  // Must be the image in this copy. A link left pointing into the template would tint an object
  // that is not on the screen.
  EXPECT_EQ(button.targetGraphic.Get(), &image);
  EXPECT_EQ(button.pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(button.disabledColor, glm::vec4(1, 1, 1, 0.25f));
  EXPECT_FLOAT_EQ(button.pressedScale, 0.9f);

  Text& label = *play.transform().Find("Label")->gameObject().GetComponent<Text>();
  EXPECT_EQ(label.text, "Play");
  EXPECT_FLOAT_EQ(label.fontSize, 48.0f);
  // Written as 4 in the JSON, so the order of the anchor names matters to content as well.
  EXPECT_EQ(label.alignment, TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(label.lineSpacing, 1.2f);
  EXPECT_TRUE(label.wrap);
  EXPECT_FALSE(label.raycastTarget);
  EXPECT_EQ(label.color, glm::vec4(0, 0, 0, 1));

  GameObject& volume = screen.transform().Find("Volume")->gameObject();
  Slider& slider = *volume.GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider.maxValue, 10.0f);
  // Inside the range of 0 to 10 and already whole, so neither clamping nor rounding alters it.
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  EXPECT_TRUE(slider.wholeNumbers);
  ASSERT_NE(slider.fillRect.Get(), nullptr);
  // The path starts below the screen's root, not below the slider, yet it has to lead to the
  // slider's own child.
  EXPECT_EQ(&slider.fillRect->gameObject(), &volume.transform().Find("Fill")->gameObject());
  // The JSON gives the handle no anchors, so 0.4 can come only from the slider placing it: 4 out
  // of 10.
  EXPECT_EQ(slider.handleRect->anchorMin().x, 0.4f) << "woken at its value";

  // The copy works as a screen: a press on the label clicks the button.
  int clicks = 0;
  // The handler holds the counter by reference, so presses have to end before this test returns.
  button.onClick.Subscribe(::engine::Handler<>([&] { ++clicks; }));
  // The centre of the button, 170 to 370 across and 50 to 150 up. The label covers it but is no
  // raycast target, so the press reaches the image beneath.
  Down({270, 100});
  Up({270, 100});
  EXPECT_EQ(clicks, 1);
  const UIDrawList& list = engine.Module<UIDrawListBuilder>().BuildDrawList(540, 960);
  // Drawing follows the tree, parent before child. The fill and the handle have no graphic and add
  // nothing.
  ASSERT_EQ(list.commands.size(), 3u);  // the half-filled picture, the label, the slider's bar
  EXPECT_EQ(list.commands[0].texture, image.sprite);
  // A horizontal fill of one half is still a single quad, two triangles.
  EXPECT_EQ(list.commands[0].indexCount, 6u);
  // The image's own alpha is 1, so what remains is the group's 0.5.
  EXPECT_FLOAT_EQ(list.vertices[list.indices[0]].color.a, 0.5f) << "the screen's group";
  EXPECT_EQ(list.commands[1].texture, label.font().atlas());
  // The slider's image names no sprite, so its command has no texture.
  EXPECT_EQ(list.commands[2].texture, nullptr);
}

}  // namespace
}  // namespace engine::uitest
