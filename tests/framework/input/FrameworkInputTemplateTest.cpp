/*
 * Loads the framework prefab from the game's content, starts it and checks that its input panel
 * and joystick are wired and steerable. The constructor does the whole set-up and keeps the
 * joystick manager, its stick and a record of start and stop events for the tests. One test
 * inspects the wiring, one steers with a scripted finger, and one pushes key and gamepad events
 * through a real window. In that last one nothing reaches the joystick until the window pumps its
 * events.
 */
#include "BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../FrameworkTestKit.h"
#include "framework/input/FloatingJoystick.h"
#include "framework/input/InputManager.h"
#include "framework/input/JoystickInputManager.h"
#include "platform/app/Window.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ResourceStore.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/input/DeviceEvents.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace korva::fwtest {
namespace {

// The input part of the framework object as the game's content lays it out, on
// the game's 540x960 screen.
class FrameworkInputTemplateTest : public FrameworkTest {
 protected:
  // The order matters: the content root is set before the prefab is loaded, a scene exists before
  // it is instantiated, and Initialize brings up the bus before anything subscribes to it.
  FrameworkInputTemplateTest() {
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    engine::ResourceStore::Current().SetRoot(STONEWALL_SOURCE_CONTENT_DIR);
    engine.scenes().CreateScene("Boot");
    auto prefab = engine::ResourceStore::Current().LoadPrefab<FrameworkInstance>("Prefabs/Framework/Framework");
    instance = engine::Instantiate(prefab);
    instance->Initialize();
    for (const char* key : {CallbackKeys::OnInputStart, CallbackKeys::OnInputStop}) {
      const std::string name = key;
      // The handler copies `name`, because it is called long after the loop's own string is gone.
      KorvaFW::CallbackSystem()->Subscribe(
          name, CallbackSystem::Handler([this, name](const EventParams*) { record.push_back(name); }));
    }
    engine.Tick(1.0f / 60.0f);  // the joystick's first frame
    joysticks = KorvaFW::JoystickInputManager();
    // A missing manager leaves `stick` null instead of crashing here, so the wiring test can
    // report it.
    stick = joysticks ? joysticks->joystick.Get() : nullptr;
  }

  glm::vec2 StickCentre() const {
    glm::vec2 centre{-1.0f}, reach{0.0f};
    EXPECT_TRUE(stick->StickScreenArea(centre, reach));
    return centre;
  }

  FrameworkInstance* instance = nullptr;
  JoystickInputManager* joysticks = nullptr;
  Joystick* stick = nullptr;
  std::vector<std::string> record;
};

TEST_F(FrameworkInputTemplateTest, WiresTheTouchPanelAndTheFloatingJoystickOnAnInputCanvas) {
  ASSERT_NE(joysticks, nullptr);
  ASSERT_NE(stick, nullptr);
  // The manager's field holds a plain Joystick, so the cast is what shows that the content uses
  // the floating kind.
  EXPECT_NE(dynamic_cast<FloatingJoystick*>(stick), nullptr);
  EXPECT_EQ(stick->gameObject().name(), "Joystick");
  EXPECT_EQ(stick->WorldUILayer(), 1 << engine::Layers::NameToLayer("WorldUI"));
  InputManager* touch = KorvaFW::InputManager();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->gameObject().name(), "InputPanel");
  EXPECT_EQ(touch->worldUILayer, 1 << engine::Layers::NameToLayer("WorldUI"));
  for (engine::RectTransform* part : {stick->background.Get(), stick->handle.Get()}) {
    ASSERT_NE(part, nullptr);
    const auto* image = part->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr) << part->gameObject().name();
    EXPECT_NE(image->sprite, nullptr) << part->gameObject().name();
  }
  // In the lower half of the screen, horizontally centred.
  const glm::vec2 centre = StickCentre();
  EXPECT_NEAR(centre.x, 270.0f, 0.01f);
  EXPECT_LT(centre.y, 480.0f);
}

TEST_F(FrameworkInputTemplateTest, AFingerAnywhereSteersTheJoystickAndItsLiftIsTheOneStop) {
  engine::ScriptedInput input;
  const glm::vec2 rest = StickCentre();
  // Far above the resting stick: dragging right walks right.
  input.Down(0, {100, 900});
  // From the resting centre at x = 270 and y below 480, this point would be 30 pixels right and
  // over 420 up, so nearly straight up. Measured from the press it is purely right.
  input.Move(0, {300, 900});
  EXPECT_NEAR(joysticks->JoystickDirection().x, 1.0f, 1e-5f);
  EXPECT_NEAR(joysticks->JoystickDirection().y, 0.0f, 1e-5f);
  input.Up(0);
  EXPECT_NEAR(glm::distance(StickCentre(), rest), 0.0f, 1e-3f);
  // The panel's InputManager raises the same two events, so a press that reached both controls
  // would leave extra entries.
  EXPECT_EQ(record, (std::vector<std::string>{"OnInputStart", "OnInputStop"}));
  EXPECT_FALSE(KorvaFW::InputManager()->InputInProgress());
  EXPECT_EQ(KorvaFW::InputManager()->StartInputPosition(), glm::vec2(0.0f));  // the panel below got nothing
}

// Keys and the gamepad through SDL's event queue, the window's pump and the input module.
TEST_F(FrameworkInputTemplateTest, KeysAndTheGamepadSteerTheJoystickLikeAFinger) {
  // The last argument 0 keeps a driver already chosen in the environment. SDL reads the variable
  // when its video starts, so it is set before Open.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::SdlWindow window;
  if (!window.Open(engine::WindowSettings{})) GTEST_SKIP() << "no SDL window, not even offscreen";
  // The window has its own size, so the screen follows it in place of 540x960.
  engine::Screen::width = window.drawableSize().x;
  engine::Screen::height = window.drawableSize().y;
  engine::InputSystem& devices = engine.Module<engine::InputSystem>();
  devices.Attach(window);
  // Drains what opening the window has queued before the first key is pushed.
  window.PumpEvents();
  auto direction = [&] { return joysticks->JoystickDirection(); };

  // W is up and D is right; together (1, 1) is cut to length 1, which gives 0.7071 on each axis.
  engine::DeviceEvents::PushKey(engine::InputKey::W, true);
  engine::DeviceEvents::PushKey(engine::InputKey::D, true);
  window.PumpEvents();
  EXPECT_NEAR(direction().x, 0.70710678f, 1e-4f);
  EXPECT_NEAR(direction().y, 0.70710678f, 1e-4f);
  engine::DeviceEvents::PushKey(engine::InputKey::Space, true);  // a tap keeps the steering
  window.PumpEvents();
  EXPECT_NEAR(direction().x, 0.70710678f, 1e-4f);
  engine::DeviceEvents::PushKey(engine::InputKey::W, false);
  engine::DeviceEvents::PushKey(engine::InputKey::D, false);
  window.PumpEvents();
  EXPECT_EQ(direction(), glm::vec2(0.0f));
  // Space is never released, yet its press alone accounts for the inner start and stop. The outer
  // pair belongs to the steering.
  EXPECT_EQ(record, (std::vector<std::string>{"OnInputStart", "OnInputStart", "OnInputStop", "OnInputStop"}));

  record.clear();
  engine::DeviceEvents::PushPadAxis(0, engine::PadAxis::LeftX, -1.0f);
  window.PumpEvents();
  EXPECT_NEAR(direction().x, -1.0f, 1e-4f);
  EXPECT_NEAR(direction().y, 0.0f, 1e-4f);
  engine::DeviceEvents::PushPadAxis(0, engine::PadAxis::LeftX, 0.0f);
  engine::DeviceEvents::PushPadButton(0, engine::PadButton::A, true);
  window.PumpEvents();
  EXPECT_EQ(direction(), glm::vec2(0.0f));
  // The axis returns to zero before the button goes down, so the steering's stop comes first and
  // the two pairs follow each other instead of nesting.
  EXPECT_EQ(record, (std::vector<std::string>{"OnInputStart", "OnInputStop", "OnInputStart", "OnInputStop"}));
  // The window is local to this test while the input module belongs to the engine, so it is
  // detached before the window is destroyed.
  devices.Detach();
}

}  // namespace
}  // namespace korva::fwtest
