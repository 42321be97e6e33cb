/*
 * Checks that a world-space canvas is laid out, drawn and hit by pointers through the main camera
 * when no renderer or window exists. The fixture makes one label with a canvas and an image; tests
 * then add, disable or turn cameras, run a frame, and look at the label through its screen
 * corners, the UI draw list and the event system. The three must agree: a label behind the camera,
 * or one with no camera, has no corners and no vertices.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/CoreFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/MainCameraProjection.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawListBuilder.h"

namespace engine {
namespace {

// With no renderer and no window at all, world-space canvases are seen through
// whichever camera is main, as indicators and labels need in headless runs.
class MainCameraProjectionTest : public coretest::CoreFixture {
 protected:
  // The label is centred on (1, 2, 10) and is 2 wide and 1 high, so it spans x from 0 to 2 and y
  // from 1.5 to 2.5.
  MainCameraProjectionTest() {
    Screen::width = 540;
    Screen::height = 960;
    GameObject& object = Object("Label");
    object.transform().SetPosition({1, 2, 10});
    label = &object.AddComponent<RectTransform>();
    label->SetSizeDelta({2, 1});
    object.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    object.AddComponent<Image>();
  }

  Camera& CameraAt(const std::string& name, const glm::vec3& position, const glm::vec3& target) {
    GameObject& object = Object(name);
    object.transform().SetPosition(position);
    object.transform().LookAt(target);
    return object.AddComponent<Camera>();
  }

  // The corners run from bottom left through top left and top right to bottom right. A failed
  // ASSERT leaves only this helper, and the test itself goes on.
  void ExpectCornersThrough(const Camera& camera) {
    glm::vec2 corners[4];
    ASSERT_TRUE(label->GetScreenCorners(corners));
    const glm::vec3 world[4] = {{0, 1.5f, 10}, {0, 2.5f, 10}, {2, 2.5f, 10}, {2, 1.5f, 10}};
    for (int i = 0; i < 4; ++i) {
      const glm::vec3 expected = camera.WorldToScreenPoint(world[i]);
      EXPECT_NEAR(corners[i].x, expected.x, 1e-2f) << "corner " << i;
      EXPECT_NEAR(corners[i].y, expected.y, 1e-2f) << "corner " << i;
    }
  }

  // One visible image is one quad, so the count is 4 when the label shows and 0 when it does not.
  std::size_t DrawnVertices() { return engine.Module<UIDrawListBuilder>().BuildDrawList(540, 960).vertices.size(); }

  RectTransform* label = nullptr;
};

TEST_F(MainCameraProjectionTest, AWorldSpaceCanvasFollowsTheMainCameraHeadless) {
  EXPECT_TRUE(engine.Module<CanvasRegistry>().HasWorldToScreen()) << "installed from the start";
  EXPECT_LE(MainCameraWorldToScreen({0, 0, 10}).z, 0.0f) << "no camera: nothing is in front";
  Frame();
  glm::vec2 corners[4];
  EXPECT_FALSE(label->GetScreenCorners(corners));
  EXPECT_EQ(DrawnVertices(), 0u);

  Camera& ahead = CameraAt("Ahead", {0, 0, 0}, {0, 0, 1});
  ahead.gameObject().SetTag("MainCamera");
  Frame();
  ExpectCornersThrough(ahead);
  EXPECT_EQ(DrawnVertices(), 4u);
  EXPECT_NEAR(MainCameraWorldToScreen({1, 2, 10}).z, 10.0f, 1e-4f) << "depth in front of the camera";
  std::vector<RaycastResult> hits;
  const glm::vec3 centre = ahead.WorldToScreenPoint({1, 2, 10});
  EventSystem::Current().RaycastAll(glm::vec2(centre), hits);
  ASSERT_EQ(hits.size(), 1u) << "pointers find it too";
  EXPECT_NEAR(hits[0].distance, 10.0f, 1e-3f);

  // Another camera becomes main once the tagged one goes; the label is behind it.
  Camera& behind = CameraAt("Behind", {0, 0, 20}, {0, 0, 40});
  // The tagged camera is disabled, so the untagged one takes over. It stands at z = 20 looking
  // towards 40, with the label at z = 10 behind its back.
  ahead.SetEnabled(false);
  Frame();
  ASSERT_EQ(Camera::main(), &behind);
  EXPECT_FALSE(label->GetScreenCorners(corners));
  EXPECT_EQ(DrawnVertices(), 0u);

  // Turned round, the camera sees the label from its other side. It is still drawn, so canvases
  // are not culled by facing.
  behind.transform().LookAt({0, 0, 0});
  Frame();
  ExpectCornersThrough(behind);
  EXPECT_EQ(DrawnVertices(), 4u);
}

}  // namespace
}  // namespace engine
