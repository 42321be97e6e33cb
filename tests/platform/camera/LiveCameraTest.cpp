/*
 * Checks which virtual camera is live and what the brain then does to the main camera. Each test
 * makes cameras through the fixture, changes what is enabled, runs Frame() and only then compares
 * the system's live camera, the brain's active one and the main camera's position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "platform/camera/VirtualCameraSystem.h"

namespace engine::cameratest {
namespace {

using LiveCameraTest = CameraFixture;

// The numbers in the last three fields are positions in priorities. In the last case all three
// cameras tie at 7, so camera 2 would win as the latest, but switching camera 0 off and on makes
// it the latest instead.
struct LiveCase {
  const char* name;
  std::vector<int> priorities;  // enabled in this order
  std::vector<int> disabled;    // indices switched off afterwards
  std::vector<int> reenabled;   // then switched on again, in this order
  int live;                     // index of the camera expected live
};

TEST_F(LiveCameraTest, HighestEnabledPriorityWinsAndTiesGoToTheLastEnabled) {
  const std::vector<LiveCase> cases = {
      {"highest wins wherever it is", {3, 9, 5}, {}, {}, 1},
      {"a negative priority still counts", {-4, -2}, {}, {}, 1},
      {"a tie goes to the one enabled last", {7, 7, 2}, {}, {}, 1},
      {"a disabled camera never wins", {3, 9, 5}, {1}, {}, 2},
      {"re-enabling makes a camera the latest", {7, 7, 7}, {0}, {0}, 0},
  };
  for (const LiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    brain->SetEnabled(false);  // a fresh brain cuts to the first camera it shows
    brain->SetEnabled(true);
    std::vector<VirtualCamera*> cameras;
    for (std::size_t i = 0; i < c.priorities.size(); ++i) {
      // The index becomes the x position, so the position check tells the cameras apart: camera 2
      // stands at (2, 0, 0).
      cameras.push_back(&VCam("Cam " + std::to_string(i), c.priorities[i], glm::vec3(static_cast<float>(i), 0, 0)));
    }
    for (int i : c.disabled) cameras[i]->SetEnabled(false);
    for (int i : c.reenabled) cameras[i]->SetEnabled(true);
    Frame();
    EXPECT_EQ(VirtualCameraSystem::Current().LiveCamera(), cameras[c.live]);
    EXPECT_EQ(brain->ActiveVirtualCamera(), cameras[c.live]);
    EXPECT_EQ(MainPosition(), cameras[c.live]->transform().position()) << "the first camera shown is cut to";
    // Removed at once, without waiting for a frame to end, so that no camera competes in the next
    // case.
    for (VirtualCamera* camera : cameras) engine.DestroyImmediate(camera->gameObject());
  }
}

TEST_F(LiveCameraTest, ADestroyedOrDeactivatedLiveCameraHandsOverAndNoneLeavesTheCameraInPlace) {
  // Without a blend, the handover shows its final position and field of view within one frame.
  brain->defaultBlendTime = 0.0f;
  VirtualCamera& low = VCam("Low", 1, {0, 0, -5});
  VirtualCamera& high = VCam("High", 5, {0, 3, -8}, {20, 0, 0}, 40.0f);
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &high);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

  Destroy(&high.gameObject());
  Frame();  // the destroy lands at the end of this frame
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &low);
  EXPECT_EQ(MainPosition(), glm::vec3(0, 0, -5));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

  low.gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(VirtualCameraSystem::Current().LiveCamera(), nullptr);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  // With no live camera the main camera keeps the place Low last gave it.
  EXPECT_EQ(MainPosition(), glm::vec3(0, 0, -5));
}

TEST_F(LiveCameraTest, ADisabledBrainLeavesTheCameraAlone) {
  VCam("Cam", 1, {2, 2, 2});
  brain->SetEnabled(false);
  Frame();
  EXPECT_EQ(MainPosition(), glm::vec3(0.0f));
  brain->SetEnabled(true);
  Frame();
  EXPECT_EQ(MainPosition(), glm::vec3(2, 2, 2));
}

}  // namespace
}  // namespace engine::cameratest
