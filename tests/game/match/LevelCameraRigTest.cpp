/*
 * Drives a small camera rig through the two things a match asks of it: a blend from the start
 * screen's view onto the player, and a shake when a blow lands. The switcher decides which virtual
 * camera is live, the main camera takes over its pose and field of view, and the shaker raises the
 * noise on the following camera for a limited time. Each test sets the follow target before
 * switching, then counts frames to reach the moment it checks.
 */
#include <gtest/gtest.h>

#include "CameraRigFixture.h"
#include "game/match/CameraShaker.h"
#include "game/match/CameraSwitcher.h"
#include "platform/camera/CameraNoise.h"

namespace stonewall {
namespace {

using nlohmann::json;

// The cameras of a level scene as content lays them out: a start-screen camera
// live from the load, a following camera, the switcher and the shaker.
class LevelCameraRigTest : public cameratest::CameraRigFixture {
 protected:
  // The start camera wins at first through its priority of 10 against 0. In the binds, type 0 is
  // the start screen's camera and type 1 the following one. The noise has a gain of 0, so its
  // amplitudes show only while a shake raises it.
  LevelCameraRigTest() {
    Build(json::parse(R"([
        {"name": "Start VCam", "transform": {"position": [0, 30, -30], "rotation": [45, 0, 0]},
         "components": [{"type": "VirtualCamera", "fields": {"priority": 10, "fieldOfView": 50}}]},
        {"name": "Follow VCam", "transform": {"rotation": [55, 0, 0]},
         "components": [{"type": "VirtualCamera", "fields": {"priority": 0, "fieldOfView": 40}},
                        {"type": "CameraFramingTransposer", "fields": {"cameraDistance": 15}},
                        {"type": "CameraNoise", "fields": {"amplitudeGain": 0, "positionAmplitude": [0.4, 0.4, 0.4]}}]},
        {"name": "Cameras", "components": [
          {"type": "CameraSwitcher", "fields": {"CameraTypeBinds": [
            {"Type": 0, "VCam": "Start VCam"}, {"Type": 1, "VCam": "Follow VCam"}]}},
          {"type": "CameraShaker", "fields": {"_duration": 0.25, "_intensity": 1.5, "_vcam": "Follow VCam"}}]},
        {"name": "Player", "transform": {"position": [6, 0, -2]}}])"));
    switcher = &Get<CameraSwitcher>("Cameras");
    shaker = &Get<CameraShaker>("Cameras");
    player = &Find("Player");
  }

  // x and y are pixels, z is the depth in front of the camera. The expected 270 and 480 are the
  // middle of a 540 by 960 screen.
  glm::vec3 PlayerOnScreen() const { return camera->WorldToScreenPoint(player->transform().position()); }

  CameraSwitcher* switcher = nullptr;
  CameraShaker* shaker = nullptr;
  engine::GameObject* player = nullptr;
};

TEST_F(LevelCameraRigTest, TheMatchStartBlendsFromTheStartScreenOntoThePlayer) {
  ASSERT_EQ(switcher->CameraTypeBinds.size(), 2u);
  EXPECT_EQ(switcher->CameraTypeBinds[1].Type, CameraType::Follow);
  EXPECT_EQ(switcher->CameraTypeBinds[1].VCam.Get(), Find("Follow VCam").GetComponent<engine::VirtualCamera>());
  Frames(3);
  EXPECT_EQ(MainPosition(), glm::vec3(0, 30, -30));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);

  // What the match does when the start countdown starts.
  switcher->SetFollowTarget(player->transform());
  switcher->SwitchCamera(CameraType::Follow);
  Frame();
  EXPECT_EQ(MainPosition(), glm::vec3(0, 30, -30)) << "the blend starts where the camera was";
  // Six frames into the blend the camera must have left its old place, and after eleven it must
  // have arrived, at the depth of 15 set as the camera distance.
  Frames(5);
  EXPECT_GT(glm::distance(MainPosition(), glm::vec3(0, 30, -30)), 1.0f);
  Frames(5);
  EXPECT_NEAR(PlayerOnScreen().x, 270.0f, 1e-2f);
  EXPECT_NEAR(PlayerOnScreen().y, 480.0f, 1e-2f);
  EXPECT_NEAR(PlayerOnScreen().z, 15.0f, 1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

  // It keeps the running player centred.
  for (int i = 0; i < 5; ++i) {
    // The player moves and a single frame follows, so a camera that trailed behind would miss the
    // centre.
    player->transform().SetPosition(player->transform().position() + glm::vec3(0.3f, 0, 0.2f));
    Frame();
    EXPECT_NEAR(PlayerOnScreen().x, 270.0f, 1e-2f);
    EXPECT_NEAR(PlayerOnScreen().y, 480.0f, 1e-2f);
  }
}

TEST_F(LevelCameraRigTest, ABlowShakesTheFollowingCameraForTheDuration) {
  switcher->SetFollowTarget(player->transform());
  switcher->SwitchCamera(CameraType::Follow);
  // One frame more than the blend is given in the test above, so that `still` is a place of rest
  // and later movement comes from the shake alone.
  Frames(12);
  const glm::vec3 still = MainPosition();

  shaker->Shake();
  Frame();
  EXPECT_GT(glm::distance(MainPosition(), still), 1e-4f);
  // The noise may move each axis by up to 0.4 times the intensity of 1.5, which is 0.6. The
  // furthest corner of that cube is 0.6 times sqrt(3), about 1.04, away.
  EXPECT_LE(glm::distance(MainPosition(), still), glm::length(glm::vec3(0.4f * 1.5f)) + 1e-4f);
  Frames(4);  // 0.25 s after the blow
  EXPECT_EQ(Get<engine::CameraNoise>("Follow VCam").amplitudeGain, 0.0f);
  EXPECT_NEAR(glm::distance(MainPosition(), still), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace stonewall
