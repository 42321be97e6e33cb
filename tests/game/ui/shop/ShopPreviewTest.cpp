/*
 * Checks the 3D skin preview that sits inside the shop screen. The tests open the shop through the
 * fixture, tap tabs and cells the way a player would, and then look at the preview's own camera,
 * the skins held by the tabs, or the pixels of a rendered frame. The first compares the camera's
 * normalised rectangle with the anchors of the layout area and projects points of the skin to the
 * screen. The last needs a real window and skips itself when none can be made.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/glm.hpp>

#include "ShopFixture.h"
#include "game/characters/Skin.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePixels.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"

namespace stonewall::shoptest {
namespace {

class ShopPreviewTest : public ShopFixture {
 protected:
  // Throws instead of returning null, so a preview without a camera fails the running test with a
  // message and callers can use the reference straight away.
  engine::Camera& PreviewCamera() const {
    auto* camera = shop->Preview()->gameObject().GetComponentInChildren<engine::Camera>();
    if (!camera) throw std::logic_error("the preview has no camera");
    return *camera;
  }
  // The part of the screen the shop leaves open for the preview.
  const engine::RectTransform& PreviewArea() const {
    return *shop->transform().Find("Content/PreviewWindow")->gameObject().GetComponent<engine::RectTransform>();
  }
};

TEST_F(ShopPreviewTest, ItsCameraDrawsTheSkinIntoTheAreaTheScreenLeavesForItAfterTheLevel) {
  // Level 3 unlocks the killer tab, which the skin loop below has to open.
  player().LevelNumber = 3;
  OpenSettled();
  EXPECT_EQ(shop->Preview()->transform().position(), glm::vec3(500, 0, 0));
  engine::Camera& camera = PreviewCamera();
  const engine::RectTransform& area = PreviewArea();
  // With no size of its own the area is exactly the span between its anchors, so the anchors can
  // be compared directly with the camera's normalised rect, where z and w are width and height.
  EXPECT_EQ(area.sizeDelta(), glm::vec2(0.0f)) << "stretched between its anchors, like the camera's rect";
  EXPECT_EQ(glm::vec2(camera.rect.x, camera.rect.y), area.anchorMin());
  EXPECT_NEAR(camera.rect.x + camera.rect.z, area.anchorMax().x, 1e-5f);
  EXPECT_NEAR(camera.rect.y + camera.rect.w, area.anchorMax().y, 1e-5f);

  engine::Camera* main = engine::Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main, &camera) << "the level's camera stays main";
  EXPECT_GT(camera.depth, main->depth) << "drawn over the level";
  // The solid clear paints the preview's own background over what the level's camera drew there;
  // the rendering test below relies on that colour.
  EXPECT_EQ(camera.clearFlags, engine::CameraClearFlags::SolidColor);

  // Feet and a head's height lie inside its rectangle, for every skin.
  const glm::ivec4 pixels = camera.pixelRect();
  // The order matters: the first killer skin switches the tab, and Stickman is then tapped on the
  // tab that is already open.
  for (SkinTypeId id : {SkinTypeId::Among_red, SkinTypeId::HuggyWuggy, SkinTypeId::Stickman}) {
    SCOPED_TRACE(static_cast<int>(id));
    if (id == SkinTypeId::HuggyWuggy) {
      Tap(*shop->KillerTabButton());
      // Cells bounce in from scale zero after a tab switch, so wait before tapping one.
      Seconds(1.5f);
    }
    Tap(Cell(id));
    ASSERT_EQ(shop->Preview()->CurrentSkinData()->SkinTypeId, id);
    const glm::vec3 feet = shop->Preview()->CurrentSkin()->transform().position();
    // The two points are the skin's origin and a spot 2.2 units above it. A positive z means the
    // point lies in front of the camera; without that check a point behind it could still project
    // into the rectangle.
    for (const glm::vec3& point : {feet, feet + glm::vec3(0, 2.2f, 0)}) {
      const glm::vec3 screen = camera.WorldToScreenPoint(point);
      EXPECT_GT(screen.z, 0.0f);
      EXPECT_GT(screen.x, pixels.x);
      EXPECT_LT(screen.x, pixels.x + pixels.z);
      EXPECT_GT(screen.y, pixels.y);
      EXPECT_LT(screen.y, pixels.y + pixels.w);
    }
  }
}

TEST_F(ShopPreviewTest, EachTabHoldsItsSidesSkinsInCatalogueOrderWithTheirIcons) {
  Open();
  struct Case {
    ShopTab* tab;
    CharacterType side;
    std::vector<SkinTypeId> skins;
  };
  const Case cases[] = {
      {shop->SurvivorShopTab(), CharacterType::Survivor, {SkinTypeId::Among_red, SkinTypeId::Among_purple, SkinTypeId::Among_green}},
      {shop->KillerShopTab(), CharacterType::Killer, {SkinTypeId::Blue, SkinTypeId::HuggyWuggy, SkinTypeId::Stickman}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.tab->CharacterType, c.side);
    // Has to stop the test on a mismatch, because the loop below indexes the cells by the expected
    // count.
    ASSERT_EQ(c.tab->GetSkinCells().size(), c.skins.size());
    for (std::size_t i = 0; i < c.skins.size(); ++i) {
      const SkinCell& cell = *c.tab->GetSkinCells()[i].Get();
      ASSERT_NE(cell.SkinData, nullptr);
      EXPECT_EQ(cell.SkinData->SkinTypeId, c.skins[i]);
      EXPECT_EQ(cell.SkinData->CharacterType, c.side);
    }
  }
  // Cells wake with the container that shows them: their icons come from their skins.
  for (const auto& cell : shop->SurvivorShopTab()->GetSkinCells()) {
    const auto* icon = cell.Get()->transform().Find("Icon")->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(icon->sprite, cell.Get()->SkinData->IconSprite);
    EXPECT_NE(icon->sprite, nullptr);
  }
}

// Drawn offscreen at the game's window size; SHOP_SCREENSHOT names a PNG to keep
// (with SHOP_SCREENSHOT_KILLERS set it shows the killer tab at level 3).
TEST_F(ShopPreviewTest, RendersThePreviewInsideTheShop) {
  // The last argument keeps a video driver already set in the environment, so a run can still use
  // a real display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::WindowSettings settings;
  settings.vsync = false;
  settings.highDpi = false;
  auto& renderer = game.engine().Module<engine::Renderer>();
  if (!renderer.CreateWindow(settings)) GTEST_SKIP() << "no GL context can be made here";
  const bool killers = std::getenv("SHOP_SCREENSHOT_KILLERS") != nullptr;
  if (killers) player().LevelNumber = 3;
  player().Money = 450;
  Open();
  Seconds(1.5f);
  if (killers) {
    Tap(*shop->KillerTabButton());
    Seconds(1.5f);
    Tap(Cell(SkinTypeId::Blue));
    Seconds(0.5f);
  }
  engine::FramePixels frame;
  ASSERT_TRUE(renderer.ReadFrame(frame));
  if (const char* path = std::getenv("SHOP_SCREENSHOT")) {
    EXPECT_TRUE(renderer.SaveScreenshot(path));
  }

  // Inside the preview: its own background around a character; rows run from the top.
  const glm::ivec4 rect = PreviewCamera().pixelRect();
  const glm::vec4 background = PreviewCamera().backgroundColor;
  const glm::ivec3 expected(glm::round(glm::vec3(background) * 255.0f));
  // The camera's rectangle counts y from the bottom and the frame's rows from the top. With a
  // frame 1000 high and a rectangle at y 200 that is 500 high, the top row is 1000 - 700 = 300.
  const int top = frame.height - (rect.y + rect.w);
  EXPECT_LE(glm::length(glm::vec3(frame.At(rect.x + rect.z - 40, top + 40) - expected)), 3.0f)
      << "the preview's background in its top-right corner";
  int character = 0;
  // Samples every sixth pixel of the middle third across and the middle half down. A rectangle of
  // 300 by 600 gives 17 columns and 50 rows, 850 samples. A sample counts as character when its
  // colour is more than 30 away from the background, ten times the tolerance allowed in the
  // corner.
  for (int y = top + rect.w / 4; y < top + rect.w * 3 / 4; y += 6) {
    for (int x = rect.x + rect.z / 3; x < rect.x + rect.z * 2 / 3; x += 6) {
      character += glm::length(glm::vec3(frame.At(x, y) - expected)) > 30.0f ? 1 : 0;
    }
  }
  EXPECT_GT(character, 40) << "a character stands in the preview";
}

}  // namespace
}  // namespace stonewall::shoptest
