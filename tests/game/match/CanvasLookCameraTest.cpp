/*
 * Checks that a label turns to face a camera after each frame, judged both by its world axes and
 * by where its points land on the screen. Tests place the main camera, build the label from JSON,
 * run a frame and then read the result. They cover a fixed label seen from several sides, a camera
 * named in the scene, and a label carried by a moving parent.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "CameraRigFixture.h"
#include "game/match/CanvasLookCamera.h"

namespace stonewall::cameratest {
namespace {

// A world-space label with CanvasLookCamera, watched by the fixture's main camera.
class CanvasLookCameraTest : public CameraRigFixture {
 protected:
  // The labels' world positions in the JSON repeat this value, since PlaceCamera aims at it.
  static constexpr glm::vec3 kLabelAt{2.0f, 2.5f, 3.0f};

  void PlaceCamera(const glm::vec3& position) {
    camera->transform().SetPosition(position);
    camera->transform().LookAt(kLabelAt);
  }
  // Where a point of the label (in its own units) lands on the screen.
  glm::vec2 OnScreen(const engine::GameObject& label, const glm::vec3& local) const {
    // The point goes from label space to world space to screen space, and the depth is dropped.
    return glm::vec2(camera->WorldToScreenPoint(label.transform().TransformPoint(local)));
  }
};

TEST_F(CanvasLookCameraTest, LabelShowsItsFrontUprightFromEverySide) {
  const glm::vec3 cameras[] = {
      {2.0f, 4.0f, -9.0f},   // in front
      {2.0f, 4.0f, 15.0f},   // behind
      {14.0f, 6.0f, 3.0f},   // to one side
      {-9.0f, 1.0f, -2.0f},  // low, to the other side
      {3.0f, 16.0f, 0.0f},   // nearly overhead
  };
  Build(R"([{"name": "Label", "transform": {"position": [2, 2.5, 3], "rotation": [10, 70, 0]},
             "components": [{"type": "CanvasLookCamera"}]}])"_json);
  engine::GameObject& label = Find("Label");
  for (const glm::vec3& at : cameras) {
    PlaceCamera(at);
    Frame();
    // The label's forward axis points away from the viewer, not towards it. For the first camera
    // this is (0, -1.5, 12) normalized, about (0, -0.12, 0.99).
    const glm::vec3 away = glm::normalize(kLabelAt - at);
    EXPECT_NEAR(glm::dot(label.transform().forward(), away), 1.0f, 1e-4f) << "camera at " << at.x << "," << at.z;
    EXPECT_NEAR(label.transform().right().y, 0.0f, 1e-4f) << "the label does not roll";
    // Readable: its own right is the screen's right and its own up the screen's up.
    const glm::vec2 centre = OnScreen(label, glm::vec3(0.0f));
    // The axis checks alone do not show which way the text reads, so a point one unit to the
    // label's right must land more than one pixel right of its centre.
    EXPECT_GT(OnScreen(label, {1.0f, 0.0f, 0.0f}).x, centre.x + 1.0f) << "mirrored from " << at.x << "," << at.z;
    EXPECT_GT(OnScreen(label, {0.0f, 1.0f, 0.0f}).y, centre.y + 1.0f) << "upside down from " << at.x << "," << at.z;
  }
}

TEST_F(CanvasLookCameraTest, CameraSetInTheSceneIsFacedInsteadOfTheMainOne) {
  PlaceCamera({2.0f, 4.0f, -9.0f});
  Build(R"([{"name": "Watcher", "transform": {"position": [12, 2.5, 3]}},
            {"name": "Label", "transform": {"position": [2, 2.5, 3]},
             "components": [{"type": "CanvasLookCamera", "fields": {"_camTransform": "Watcher"}}]}])"_json);
  Frame();
  const engine::GameObject& label = Find("Label");
  EXPECT_EQ(label.GetComponent<CanvasLookCamera>()->CamTransform(), &Find("Watcher"));
  // The watcher stands at x = 12 and the label at x = 2, at equal height and depth, so away from
  // the watcher is exactly -x. Facing the main camera would give a direction with no x part and a
  // dot product near zero.
  EXPECT_NEAR(glm::dot(label.transform().forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
}

TEST_F(CanvasLookCameraTest, LabelOnAMovingCharacterKeepsFacingTheCamera) {
  PlaceCamera({2.0f, 8.0f, -9.0f});
  Build(R"([{"name": "Bot", "transform": {"position": [2, 0, 3]},
             "children": [{"name": "Badge", "transform": {"position": [0, 2.5, 0]},
                           "components": [{"type": "CanvasLookCamera"}]}]}])"_json);
  engine::GameObject& bot = Find("Bot");
  const engine::GameObject& badge = Find("Bot/Badge");
  for (int step = 0; step < 4; ++step) {
    // Both the parent's position and its yaw change before each frame, so the badge must cancel
    // the inherited rotation anew. A rotation computed once would fail from the second step, when
    // the yaw becomes 50 degrees.
    bot.transform().SetPosition(bot.transform().position() + glm::vec3(3.0f, 0.0f, 1.0f));
    bot.transform().SetLocalEulerAngles({0.0f, 50.0f * step, 0.0f});
    Frame();
    // World positions are read after the frame because the badge's local position stays relative
    // to the bot.
    const glm::vec3 away = glm::normalize(badge.transform().position() - camera->transform().position());
    EXPECT_NEAR(glm::dot(badge.transform().forward(), away), 1.0f, 1e-4f) << "step " << step;
  }
}

}  // namespace
}  // namespace stonewall::cameratest
