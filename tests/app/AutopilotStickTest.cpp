#include <gtest/gtest.h>

#include "app/AutopilotFinger.h"
#include "app/AutopilotSteering.h"
#include "framework/input/FixedJoystick.h"
#include "framework/input/InputTestKit.h"
#include "framework/input/JoystickInputManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"

namespace stonewall::app {
namespace {

// The thumb on the game's kind of joystick: a full-screen fixed stick whose
// background sits low on a canvas scaled by 0.5.
class AutopilotStickTest : public korva::fwtest::InputFixture {
 protected:
  AutopilotStickTest()
      : thumb([](engine::PointerPhase phase, int id, glm::vec2 at) { engine::EventSystem::Current().Pointer(phase, id, at); },
              AutopilotFinger::kThumb) {
    engine::Canvas& canvas = ScreenCanvas("InputCanvas");
    canvas.gameObject().AddComponent<engine::CanvasScaler>();
    engine::GameObject& object = Element("Joystick", canvas.gameObject()).gameObject();
    object.AddComponent<engine::Image>().color = glm::vec4(0.0f);
    joystick = &object.AddComponent<korva::FixedJoystick>();
    engine::RectTransform& background = Element("Background", object, {0, -540}, {360, 360});
    background.gameObject().AddComponent<engine::Image>();
    engine::RectTransform& handle = Element("Handle", background.gameObject(), {0, 0}, {160, 160});
    handle.gameObject().AddComponent<engine::Image>();
    joystick->background.Reset(&background);
    joystick->handle.Reset(&handle);
    auto& manager = fw.object->AddComponent<korva::JoystickInputManager>();
    manager.joystick.Reset(joystick);
    fw.instance->joystickInputManager.Reset(&manager);
    StartFramework();
    Frames(1);
    EXPECT_TRUE(joystick->StickScreenArea(centre, reach));
  }

  korva::Joystick* joystick = nullptr;
  AutopilotFinger thumb;
  glm::vec2 centre{0.0f}, reach{0.0f};
};

TEST_F(AutopilotStickTest, TheThumbsDragReadsAsTheWantedGroundDirectionAtFullLength) {
  // Ground directions (world x, world z): the stick's x and y, as the player's movement reads them.
  for (glm::vec2 wanted : {glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(-1, -1), glm::vec2(0.3f, -0.9f)}) {
    for (glm::vec2 press : {centre, centre + glm::vec2(-120, 300)}) {  // anywhere on the stick's area
      thumb.Press(press);
      thumb.DragTo(steering::StickPoint(centre, reach, wanted));
      const glm::vec2 read = joystick->Direction();
      EXPECT_NEAR(glm::length(read), 1.0f, 1e-4f);
      EXPECT_NEAR(read.x, glm::normalize(wanted).x, 1e-4f);
      EXPECT_NEAR(read.y, glm::normalize(wanted).y, 1e-4f);
      thumb.Lift();
      EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    }
  }
  // Each press and lift is one start and one stop on the bus: the lift is the action.
  EXPECT_EQ(std::count(record.begin(), record.end(), "OnInputStop"), 8);
  EXPECT_EQ(std::count(record.begin(), record.end(), "OnInputStart"), 8);
}

}  // namespace
}  // namespace stonewall::app
