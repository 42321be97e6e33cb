/*
 * Checks where camera bodies place a virtual camera relative to its follow target, with and
 * without damping, and how a look-at target turns it. The tests attach a body or a look-at target,
 * move things, step frames and read the pose that reaches the main camera. Framing is checked by
 * projecting world points: the fixture's 540 by 960 screen has its centre at (270, 480), and the
 * projected z is the distance in front of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CameraFixture.h"
#include "platform/camera/CameraFramingTransposer.h"
#include "platform/camera/CameraTransposer.h"

namespace engine::cameratest {
namespace {

class CameraBodyTest : public CameraFixture {
 protected:
  CameraBodyTest() : target(Object("Target", {1, 0, 2})) {}

  // Adds the body and then sets the follow target. The returned reference lets a test set the
  // body's fields before the first frame uses them.
  template <typename Body>
  Body& Following(VirtualCamera& vcam) {
    Body& body = vcam.gameObject().AddComponent<Body>();
    vcam.SetFollow(&target.transform());
    return body;
  }
  void MoveTarget(const glm::vec3& position) { target.transform().SetPosition(position); }

  GameObject& target;
};

TEST_F(CameraBodyTest, TransposerKeepsTheOffsetFromAMovingTargetAndItsRotation) {
  VirtualCamera& vcam = VCam("Follow", 1, {50, 50, 50}, {30, 0, 0});
  Following<CameraTransposer>(vcam).followOffset = {0, 8, -6};
  for (int i = 0; i < 5; ++i) {
    MoveTarget({1.0f + i, 0.0f, 2.0f - 0.5f * i});
    Frame();
    // In the last pass the target is at (5, 0, 0), so the camera is at (5, 8, -6), with no lag
    // allowed.
    EXPECT_EQ(MainPosition(), target.transform().position() + glm::vec3(0, 8, -6));
  }
  EXPECT_NEAR(AngleBetween(MainRotation(), EulerToQuat({30, 0, 0})), 0.0f, 0.01f) << "a fixed rotation";
  EXPECT_EQ(vcam.transform().position(), MainPosition()) << "the virtual camera's transform carries its pose";
}

TEST_F(CameraBodyTest, FramingTransposerKeepsTheTargetCentredAtTheDistance) {
  const glm::vec3 rotations[] = {{60, 0, 0}, {45, 30, 0}, {80, -120, 0}, {10, 200, 0}};
  for (const glm::vec3& euler : rotations) {
    SCOPED_TRACE(::testing::Message() << "rotation " << euler.x << ", " << euler.y);
    VirtualCamera& vcam = VCam("Framing", 1, {0, 0, 0}, euler, 50.0f);
    Following<CameraFramingTransposer>(vcam).cameraDistance = 12.0f;
    brain->SetEnabled(false);  // cut straight to each new camera
    brain->SetEnabled(true);
    for (int i = 0; i < 4; ++i) {
      MoveTarget({3.0f * i, 0.5f * i, -2.0f * i});
      Frame();
      const glm::vec3 onScreen = camera->WorldToScreenPoint(target.transform().position());
      EXPECT_NEAR(onScreen.x, 270.0f, 1e-2f);
      EXPECT_NEAR(onScreen.y, 480.0f, 1e-2f);
      EXPECT_NEAR(onScreen.z, 12.0f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
    // The next rotation's camera has the same priority, so this one must be gone before it is
    // made.
    engine.DestroyImmediate(vcam.gameObject());
  }
}

TEST_F(CameraBodyTest, FramingTransposerCentresTheTrackedOffsetInsteadOfTheTarget) {
  VirtualCamera& vcam = VCam("Framing", 1, {0, 0, 0}, {60, 0, 0}, 50.0f);
  CameraFramingTransposer& body = Following<CameraFramingTransposer>(vcam);
  body.cameraDistance = 12.0f;
  body.trackedOffset = {2.0f, 0.0f, -3.0f};
  MoveTarget({4.0f, 0.0f, 1.0f});
  Frame();
  // The target at (4, 0, 1) plus the offset (2, 0, -3) is the point that has to be centred.
  const glm::vec3 centred = camera->WorldToScreenPoint(glm::vec3(6.0f, 0.0f, -2.0f));
  EXPECT_NEAR(centred.x, 270.0f, 1e-2f);
  EXPECT_NEAR(centred.y, 480.0f, 1e-2f);
  EXPECT_NEAR(centred.z, 12.0f, 1e-3f);
  const glm::vec3 followed = camera->WorldToScreenPoint(target.transform().position());
  EXPECT_LT(followed.x, 270.0f) << "the target sits left of the middle, the offset being to its right";
  EXPECT_GT(followed.y, 480.0f) << "and above it, the offset being nearer the camera";
}

TEST_F(CameraBodyTest, DampingLeavesOnePercentOfAGapAfterTheDampingTime) {
  struct Case {
    const char* body;
    float damping;
  };
  for (const Case& c : {Case{"transposer", 0.5f}, Case{"framing", 0.5f}, Case{"transposer", 0.2f}}) {
    SCOPED_TRACE(::testing::Message() << c.body << " damping " << c.damping);
    // The previous case left the target at x = 4; each case starts from the origin.
    MoveTarget({0, 0, 0});
    // Looking straight down, a framing distance of 10 and a transposer offset of (0, 10, 0) put
    // the camera in the same place, so both bodies share the expected values.
    VirtualCamera& vcam = VCam("Damped", 1, {0, 0, 0}, {90, 0, 0});
    CameraBody* body = nullptr;
    if (std::string(c.body) == "framing") {
      Following<CameraFramingTransposer>(vcam).cameraDistance = 10.0f;
      body = vcam.Body();
    } else {
      Following<CameraTransposer>(vcam).followOffset = {0, 10, 0};
      body = vcam.Body();
    }
    body->damping = c.damping;
    // Switching the brain off and on makes it cut to the new camera instead of blending from the
    // last one.
    brain->SetEnabled(false);
    brain->SetEnabled(true);
    Frame();  // a new target is taken up undamped
    ASSERT_NEAR(glm::distance(MainPosition(), glm::vec3(0, 10, 0)), 0.0f, 1e-4f);

    MoveTarget({4, 0, 0});
    Frame();
    const float firstStep = MainPosition().x;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 4.0f) << "it lags";
    // Rounded because the float division may land just below a whole number: 0.5 / 0.05 is 10
    // frames, 0.2 / 0.05 is 4.
    const int frames = static_cast<int>(std::lround(c.damping / kFrame));
    // The first step above already used one of the frames.
    Frames(frames - 1);
    // One percent of the gap of 4 is 0.04.
    EXPECT_NEAR(4.0f - MainPosition().x, 0.04f, 1e-3f);
    engine.DestroyImmediate(vcam.gameObject());
  }
}

TEST_F(CameraBodyTest, ANewFollowTargetIsTakenUpAtOnceAndNoTargetLeavesTheCameraStill) {
  VirtualCamera& vcam = VCam("Follow", 1, {0, 0, 0});
  CameraTransposer& body = Following<CameraTransposer>(vcam);
  body.followOffset = {0, 2, -2};
  // With damping this slow, a target that was approached gradually would leave the camera far from
  // the expected spot after one frame.
  body.damping = 1.0f;
  Frame();
  EXPECT_NEAR(glm::distance(MainPosition(), glm::vec3(1, 2, 0)), 0.0f, 1e-5f);

  GameObject& other = Object("Other", {-20, 0, 40});
  vcam.SetFollow(&other.transform());
  Frame();
  // (-20, 0, 40) plus the offset (0, 2, -2).
  EXPECT_NEAR(glm::distance(MainPosition(), glm::vec3(-20, 2, 38)), 0.0f, 1e-4f);

  Destroy(&other);
  Frames(2);
  // Once its target is destroyed, the camera must report null rather than keep a dangling pointer,
  // and stay where it was.
  EXPECT_EQ(vcam.Follow(), nullptr);
  EXPECT_NEAR(glm::distance(MainPosition(), glm::vec3(-20, 2, 38)), 0.0f, 1e-4f);
}

TEST_F(CameraBodyTest, ResettingTheDampingTakesUpATeleportedTargetAtOnce) {
  VirtualCamera& vcam = VCam("Follow", 1, {0, 0, 0});
  CameraTransposer& body = Following<CameraTransposer>(vcam);
  body.followOffset = {0, 2, -2};
  body.damping = 1.0f;
  // This local hides the fixture's target, and SetFollow below replaces the one that Following
  // set, before any frame has run.
  GameObject& target = Object("Target", {0, 0, 0});
  vcam.SetFollow(&target.transform());
  Frame();
  target.transform().SetPosition({30, 0, 0});
  Frame();
  EXPECT_LT(MainPosition().x, 15.0f) << "damped: the camera lags behind a jump";
  target.transform().SetPosition({-30, 0, 0});
  // Called after the jump and before the frame, so the next update takes the new position whole.
  vcam.ResetDamping();
  Frame();
  EXPECT_NEAR(glm::distance(MainPosition(), glm::vec3(-30, 2, -2)), 0.0f, 1e-4f);
}

TEST_F(CameraBodyTest, ALookAtTargetTurnsTheCameraToIt) {
  VirtualCamera& vcam = VCam("Watcher", 1, {0, 10, -10});
  GameObject& subject = Object("Subject", {3, 0, 4});
  vcam.SetLookAt(&subject.transform());
  for (const glm::vec3& at : {glm::vec3(3, 0, 4), glm::vec3(-6, 1, 2)}) {
    subject.transform().SetPosition(at);
    Frame();
    // There is no body here, so only the rotation may change.
    EXPECT_EQ(MainPosition(), glm::vec3(0, 10, -10));
    const glm::vec3 onScreen = camera->WorldToScreenPoint(at);
    EXPECT_NEAR(onScreen.x, 270.0f, 1e-2f);
    EXPECT_NEAR(onScreen.y, 480.0f, 1e-2f);
  }
}

}  // namespace
}  // namespace engine::cameratest
