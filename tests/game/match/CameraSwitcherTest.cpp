/*
 * Checks how a switcher turns a camera role into virtual camera priorities and where it attaches
 * the follow target. Binds pair a role with a camera pointer, and their order matters because the
 * first match wins. Each test fills the bind list, calls the switcher directly and reads the
 * cameras back without running a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/match/CameraSwitcher.h"
#include "platform/camera/CameraFixture.h"

namespace stonewall {
namespace {

using engine::GameObject;
using engine::VirtualCamera;

class CameraSwitcherTest : public engine::cameratest::CameraFixture {
 protected:
  CameraSwitcherTest() : switcher(Object("Cameras").AddComponent<CameraSwitcher>()) {}

  // One virtual camera per role, in bind order, with distinct starting priorities.
  std::vector<VirtualCamera*> Bind(const std::vector<CameraType>& roles) {
    std::vector<VirtualCamera*> cameras;
    for (std::size_t i = 0; i < roles.size(); ++i) {
      // Starting priorities of 10 and up differ from the 0 and 1 that a switch writes, so an
      // untouched camera can be told from one that was set.
      VirtualCamera& vcam = VCam("VCam " + std::to_string(i), 10 + static_cast<int>(i));
      switcher.CameraTypeBinds.push_back({roles[i], &vcam});
      cameras.push_back(&vcam);
    }
    return cameras;
  }
  static std::vector<int> Priorities(const std::vector<VirtualCamera*>& cameras) {
    std::vector<int> out;
    for (const VirtualCamera* camera : cameras) out.push_back(camera->priority);
    return out;
  }

  CameraSwitcher& switcher;
};

// With roles Follow, StartScreen, Follow the priorities go from 10, 11, 12 to 1, 0, 0. When no
// bind has the role, the switch must stop before clearing anything, or the screen would lose its
// current camera's priority.
TEST_F(CameraSwitcherTest, SwitchingGivesTheFirstBindOfTheRolePriorityOneAndEveryOtherZero) {
  struct Case {
    const char* name;
    std::vector<CameraType> roles;
    CameraType switchTo;
    std::vector<int> priorities;
  };
  const std::vector<Case> cases = {
      {"start screen to follow", {CameraType::StartScreen, CameraType::Follow}, CameraType::Follow, {0, 1}},
      {"back to the start screen", {CameraType::StartScreen, CameraType::Follow}, CameraType::StartScreen, {1, 0}},
      {"two follow binds: only the first", {CameraType::Follow, CameraType::StartScreen, CameraType::Follow},
       CameraType::Follow, {1, 0, 0}},
      {"a role no bind has changes nothing", {CameraType::Follow, CameraType::Follow}, CameraType::StartScreen,
       {10, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The binds left by the previous case point to cameras destroyed at the end of its round, so
    // they are dropped before new ones are added.
    switcher.CameraTypeBinds.clear();
    std::vector<VirtualCamera*> cameras = Bind(c.roles);
    switcher.SwitchCamera(c.switchTo);
    EXPECT_EQ(Priorities(cameras), c.priorities);
    for (VirtualCamera* camera : cameras) engine.DestroyImmediate(camera->gameObject());
  }
}

TEST_F(CameraSwitcherTest, TheFollowTargetGoesToTheFirstFollowBindOnly) {
  std::vector<VirtualCamera*> cameras = Bind({CameraType::StartScreen, CameraType::Follow, CameraType::Follow});
  GameObject& player = Object("Player", {4, 0, 4});
  switcher.SetFollowTarget(player.transform());
  EXPECT_EQ(cameras[0]->Follow(), nullptr);
  EXPECT_EQ(cameras[1]->Follow(), &player.transform());
  EXPECT_EQ(cameras[2]->Follow(), nullptr);
}

TEST_F(CameraSwitcherTest, WithoutAFollowBindOrCameraNothingHappens) {
  std::vector<VirtualCamera*> cameras = Bind({CameraType::StartScreen});
  // The role is present in the list although its pointer is null, so both calls below find a match
  // and must check the camera before using it.
  switcher.CameraTypeBinds.push_back({CameraType::Follow, nullptr});  // a bind whose camera is gone
  GameObject& player = Object("Player");
  switcher.SetFollowTarget(player.transform());
  switcher.SwitchCamera(CameraType::Follow);
  EXPECT_EQ(cameras[0]->Follow(), nullptr);
  // Unlike a role that is missing from the list, a matching bind with a null camera still lowers
  // the other cameras, here from 10 to 0.
  EXPECT_EQ(cameras[0]->priority, 0);
}

}  // namespace
}  // namespace stonewall
