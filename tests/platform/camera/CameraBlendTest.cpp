/*
 * Checks how the brain carries the main camera from one virtual camera to another when priorities
 * change. Two still cameras with different poses and fields of view are set up and one frame makes
 * the first live; the tests then change a priority and step fixed 0.05 s frames. The frame that
 * notices a change starts the blend and still shows the old pose, so a 0.5 s blend is over ten
 * frames after that one.
 */
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "platform/camera/CameraTransposer.h"
#include "platform/tween/Ease.h"

namespace engine::cameratest {
namespace {

class CameraBlendTest : public CameraFixture {
 protected:
  // Two still cameras; `from` is live after the first frame.
  CameraBlendTest()
      : from(VCam("From", 10, {0, 0, 0}, {0, 0, 0}, 60.0f)), to(VCam("To", 5, {10, 20, -30}, {0, 90, 0}, 30.0f)) {
    // Priority 10 beats 5, so this frame settles on `from` and the tests begin with no blend under
    // way.
    Frame();
  }

  VirtualCamera& from;
  VirtualCamera& to;
};

TEST_F(CameraBlendTest, APriorityChangeBlendsOverTheBlendTimeWithTheEase) {
  // The numbers below are worked out from these defaults, so a changed default stops the test
  // here.
  ASSERT_FLOAT_EQ(brain->defaultBlendTime, 0.5f);
  ASSERT_EQ(brain->defaultBlendEase, Ease::InOutSine);
  to.priority = 20;
  Frame();  // the change is seen: the old pose still shows
  EXPECT_EQ(brain->ActiveVirtualCamera(), &to);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_EQ(MainPosition(), glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);

  Frames(3);  // 0.15 s of 0.5 s: eased, so behind a straight line
  // InOutSine at 0.3 is about 0.206, so x is about 2.06 and the field of view about 53.8.
  const float early = EaseValue(Ease::InOutSine, 0.3f);
  EXPECT_LT(early, 0.3f - 0.05f);
  EXPECT_NEAR(MainPosition().x, 10.0f * early, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView, 60.0f - 30.0f * early, 1e-3f);

  Frames(2);  // halfway in time is halfway in pose
  EXPECT_NEAR(glm::distance(MainPosition(), glm::vec3(5, 10, -15)), 0.0f, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3f);
  EXPECT_NEAR(AngleBetween(MainRotation(), EulerToQuat({0, 45, 0})), 0.0f, 0.05f);
  EXPECT_TRUE(brain->IsBlending());

  Frames(4);
  EXPECT_TRUE(brain->IsBlending()) << "one frame to go";
  EXPECT_GT(glm::distance(MainPosition(), glm::vec3(10, 20, -30)), 1e-3f);
  Frame();  // 0.5 s after the change
  EXPECT_FALSE(brain->IsBlending());
  // Compared exactly: a finished blend shows the new camera's own pose, not an interpolation close
  // to it.
  EXPECT_EQ(MainPosition(), glm::vec3(10, 20, -30));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
  EXPECT_NEAR(AngleBetween(MainRotation(), to.transform().rotation()), 0.0f, 0.01f);
}

TEST_F(CameraBlendTest, BlendTimeAndEaseComeFromTheBrain) {
  struct Case {
    float blendTime;
    Ease ease;
    int framesAfterChange;
    float expectedWeight;
  };
  const Case cases[] = {
      {0.0f, Ease::InOutSine, 0, 1.0f},                                  // a cut, in the frame of the change
      {0.2f, Ease::Linear, 1, 0.25f},                                    // 0.05 of 0.2 s
      {1.0f, Ease::OutQuad, 4, EaseValue(Ease::OutQuad, 0.2f)},          // 0.2 of 1 s
      {0.2f, Ease::Linear, 4, 1.0f},                                     // done
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "blend " << c.blendTime << " s, " << EaseName(c.ease) << ", frame "
                                    << c.framesAfterChange);
    // A zero blend time makes the return to `from` a cut, so no case starts inside the previous
    // case's blend.
    brain->defaultBlendTime = 0.0f;  // cut back to `from`
    from.priority = 10;
    to.priority = 5;
    Frame();
    ASSERT_EQ(MainPosition(), glm::vec3(0.0f));
    brain->defaultBlendTime = c.blendTime;
    brain->defaultBlendEase = c.ease;
    to.priority = 20;
    // One frame notices the change and the rest advance the blend. `to` sits at y = 20, so OutQuad
    // at 0.2, which is 0.36, gives y = 7.2.
    Frames(1 + c.framesAfterChange);
    EXPECT_NEAR(MainPosition().y, 20.0f * c.expectedWeight, 1e-4f);
  }
}

TEST_F(CameraBlendTest, AChangeDuringABlendStartsFromWhereTheCameraIs) {
  to.priority = 20;
  Frames(4);
  const glm::vec3 shown = MainPosition();
  ASSERT_GT(shown.x, 0.0f);
  to.priority = 0;  // back to `from`, mid-blend
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), &from);
  EXPECT_EQ(MainPosition(), shown) << "no jump";
  // The way back takes a full blend time of its own: five frames are half of it, and five more end
  // it.
  Frames(5);
  EXPECT_GT(MainPosition().x, 0.0f);
  EXPECT_LT(MainPosition().x, shown.x);
  Frames(5);
  EXPECT_EQ(MainPosition(), glm::vec3(0.0f));
}

TEST_F(CameraBlendTest, ABlendEndsOnTheNewCameraWhereverItHasMoved) {
  GameObject& runner = Object("Runner", {0, 0, 0});
  CameraTransposer& body = to.gameObject().AddComponent<CameraTransposer>();
  body.followOffset = {0, 5, -5};
  to.SetFollow(&runner.transform());
  to.priority = 20;
  // The first pass notices the change and the other nine advance the blend to 0.45 s, one frame
  // short of the end.
  for (int i = 0; i < 10; ++i) {
    runner.transform().SetPosition({static_cast<float>(i), 0, 0});
    Frame();
  }
  EXPECT_TRUE(brain->IsBlending());
  runner.transform().SetPosition({10, 0, 0});
  Frame();
  EXPECT_FALSE(brain->IsBlending());
  // The runner's latest position plus the offset: the blend aims at where the new camera is now,
  // not where it was when the blend began.
  EXPECT_EQ(MainPosition(), glm::vec3(10, 5, -5));
}

}  // namespace
}  // namespace engine::cameratest
