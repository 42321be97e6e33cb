/*
 * Checks the vertices, indices and commands that the builder makes from the canvases. A box
 * becomes four vertices and six indices, and neighbouring boxes with the same picture share one
 * command. The tests arrange canvases, groups, buttons and a camera projection, build a list for
 * the 540 by 960 screen, and read order, colour and position from it. The canvas scale is one
 * half, so a size in units appears halved in pixels. The list comes back by reference and is
 * rebuilt by later draws.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace engine::uitest {
namespace {

// Makes an opaque white sprite, four bytes per pixel. Each call returns a separate sprite, so two
// calls give two textures that cannot share a command.
std::shared_ptr<Sprite> Picture(int width, int height) {
  auto sprite = std::make_shared<Sprite>();
  sprite->width = width;
  sprite->height = height;
  sprite->SetPixels(std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
  return sprite;
}

class UIDrawListTest : public UiFixture {
 protected:
  // Builds anew on each call, so a change made to the scene shows up in the next call without
  // running a frame.
  const UIDrawList& Draw() { return engine.Module<UIDrawListBuilder>().BuildDrawList(540, 960); }

  Canvas& canvas = MakeCanvas("Canvas");
};

// Expected order is bottom box, the two pictures, their child, then the top box. The first and
// third have no texture but are not neighbours, so merging them would break the drawing order.
TEST_F(UIDrawListTest, DrawsBackToFrontAcrossCanvasesAndMergesRunsOfOnePicture) {
  const auto picture = Picture(4, 4);
  Canvas& top = MakeCanvas("Top", 2);
  Canvas& bottom = MakeCanvas("Bottom", -3);  // enabled last, drawn first
  Image& topBox = Box("TopBox", top.gameObject(), {0, 0}, {10, 10});
  topBox.color = {0, 0, 1, 1};
  topBox.sprite = Picture(2, 2);
  Box("BottomBox", bottom.gameObject(), {0, 0}, {10, 10}).color = {1, 0, 0, 1};
  Image& first = Box("First", canvas.gameObject(), {0, 0}, {10, 10});
  first.sprite = picture;
  Image& second = Box("Second", canvas.gameObject(), {0, 0}, {10, 10});
  second.sprite = picture;
  // A child is drawn after its parent, which puts this box after both pictures and ends their run.
  Box("Child", second.gameObject(), {0, 0}, {10, 10}).color = {0, 1, 0, 1};

  const UIDrawList& list = Draw();
  EXPECT_EQ(list.screenWidth, 540);
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.vertices[list.indices[list.commands[0].firstIndex]].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.commands[1].texture, picture);
  // Two quads of six indices each.
  EXPECT_EQ(list.commands[1].indexCount, 12u) << "both pictures in one run";
  EXPECT_EQ(list.vertices[list.indices[list.commands[2].firstIndex]].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.commands[2].indexCount, 6u);
  EXPECT_EQ(list.commands[3].texture, topBox.sprite);
  // Every index is in its command's range and the commands tile the index list.
  std::uint32_t next = 0;
  // The commands start at 0, 6, 18 and 24 and end at 30. A gap or an overlap would drop triangles
  // or draw them twice.
  for (const UIDrawCommand& command : list.commands) {
    EXPECT_EQ(command.firstIndex, next);
    next += command.indexCount;
  }
  EXPECT_EQ(next, list.indices.size());
  for (std::uint32_t index : list.indices) EXPECT_LT(index, list.vertices.size());
}

TEST_F(UIDrawListTest, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
  GameObject& panel = Element("Panel", canvas.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                          .gameObject();
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& icon = Box("Icon", panel, {0, 0}, {10, 10});
  icon.color = {1, 1, 1, 0.8f};
  GameObject& inner = Element("Inner", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject();
  CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  Box("Deep", inner, {0, 0}, {10, 10});

  const UIDrawList& list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  // The icon's own 0.8 times the panel's 0.5.
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.4f);
  // The deep box starts at vertex 4, after the icon's four, and lies under both groups: 0.5 * 0.5.
  EXPECT_FLOAT_EQ(list.vertices[4].color.a, 0.25f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.25f);
  innerGroup.alpha = 0.0f;
  // The inner box disappears from the list, while the icon outside that group keeps its four
  // vertices.
  EXPECT_EQ(Draw().vertices.size(), 4u) << "a transparent group draws nothing";
}

TEST_F(UIDrawListTest, AnInvisibleTouchCatcherDrawsNothingButStillCatchesTouches) {
  Image& blocker = Box("Blocker", canvas.gameObject(), {0, 0}, {100, 100});
  // Alpha zero affects drawing but not raycasting, which depends on the graphic's raycast flag.
  blocker.color = {0, 0, 0, 0};
  Box("Seen", canvas.gameObject(), {0, 0}, {10, 10});
  EXPECT_EQ(Draw().vertices.size(), 4u) << "blending nothing over the screen is skipped";
  std::vector<RaycastResult> hits;
  EventSystem::Current().RaycastAll({270, 480}, hits);
  ASSERT_EQ(hits.size(), 2u);
  // The blocker was added first and lies beneath the other box, so it is the last hit.
  EXPECT_EQ(hits.back().gameObject, &blocker.gameObject());
}

TEST_F(UIDrawListTest, APressedButtonShrinksAroundItsPivotAndTakesItsTint) {
  Image& face = Box("Face", canvas.gameObject(), {0, 0}, {200, 100});
  Button& button = face.gameObject().AddComponent<Button>();
  button.pressedScale = 0.5f;
  Down({270, 480});
  const UIDrawList& list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  // The face is 100 by 50 pixels and pressed to half of that, so its lower-left corner is 25 and
  // 12.5 from the pivot at the centre.
  EXPECT_EQ(list.vertices[0].position, glm::vec2(270 - 25, 480 - 12.5f));
  // The image is white, so multiplying by the tint leaves exactly the pressed colour.
  EXPECT_EQ(list.vertices[0].color, button.pressedColor);
  Up({270, 480});
  // Releasing restores the full size at once, with the corner 50 and 25 from the centre.
  EXPECT_EQ(Draw().vertices[0].position, glm::vec2(270 - 50, 480 - 25));
}

TEST_F(UIDrawListTest, AWorldSpaceCanvasIsProjectedAndDroppedBehindTheCamera) {
  GameObject& label = GameObject::Create("Label", &scene);
  label.transform().SetPosition({0, 0, 10});
  label.AddComponent<RectTransform>().SetSizeDelta({2, 1});
  label.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
  label.AddComponent<Image>();
  Box("Screen", canvas.gameObject(), {0, 0}, {10, 10});
  EXPECT_EQ(Draw().vertices.size(), 4u) << "no camera: only the screen canvas";

  engine.Module<CanvasRegistry>().SetWorldToScreen([](const glm::vec3& w) {
    // Returns the depth in z, which the builder needs to recognise a canvas behind the camera.
    return glm::vec3(270.0f + 100.0f * w.x / w.z, 480.0f + 100.0f * w.y / w.z, w.z);
  });
  const UIDrawList& list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  // Two units wide at depth 10 with a factor of 100 is 20 pixels, so the corners are 10 across and
  // 5 up or down from the centre. Vertex 0 is the lower left and vertex 2 the opposite corner.
  EXPECT_EQ(list.vertices[0].position, glm::vec2(270 - 10, 480 - 5)) << "world canvases draw first";
  EXPECT_EQ(list.vertices[2].position, glm::vec2(270 + 10, 480 + 5));
  label.transform().SetPosition({0, 0, 0.5f});  // straddles nothing yet: in front
  EXPECT_EQ(Draw().vertices.size(), 8u);
  label.transform().SetPosition({0, 0, -4});
  // Dividing by a negative depth would still give finite positions, mirrored, so the canvas has to
  // be dropped by its depth.
  EXPECT_EQ(Draw().vertices.size(), 4u);
}

// The first draw may allocate while the buffers grow. The three that follow have the same content
// and must leave the addresses alone, so a steady screen costs no new buffers.
TEST_F(UIDrawListTest, AnUnchangedFrameReusesItsBuffers) {
  for (int i = 0; i < 20; ++i) Box("Box" + std::to_string(i), canvas.gameObject(), {i * 10.0f, 0}, {10, 10});
  const UIDrawList& list = Draw();
  const UIVertex* vertices = list.vertices.data();
  const std::uint32_t* indices = list.indices.data();
  const UIDrawCommand* commands = list.commands.data();
  for (int frame = 0; frame < 3; ++frame) Draw();
  EXPECT_EQ(list.vertices.data(), vertices);
  EXPECT_EQ(list.indices.data(), indices);
  EXPECT_EQ(list.commands.data(), commands);
  // Twenty boxes of four vertices, which also shows that the list is refilled rather than appended
  // to.
  EXPECT_EQ(list.vertices.size(), 80u);
}

}  // namespace
}  // namespace engine::uitest
