#pragma once
#include <cmath>

#include "InputTestKit.h"
#include "framework/input/JoystickInputManager.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/CanvasScaler.h"

namespace korva::fwtest {

// The joystick over the whole screen of a canvas scaled by 0.5 (laid out for
// 1080x1920), its background 200 units (100 pixels) across, centred 200 pixels
// below the screen's centre: at (270, 280) pixels.
template <typename Control>
class JoystickFixture : public InputFixture {
 protected:
  static constexpr glm::vec2 kCentre{270, 280};  // pixels
  static constexpr float kRadius = 100;          // canvas units (50 pixels)

  JoystickFixture() {
    engine::Canvas& canvas = ScreenCanvas("InputCanvas");
    canvas.gameObject().AddComponent<engine::CanvasScaler>();
    engine::GameObject& object = Element("Joystick", canvas.gameObject()).gameObject();
    object.AddComponent<engine::Image>().color = glm::vec4(0.0f);
    joystick = &object.AddComponent<Control>();
    background = &Element("Background", object, {0, -400}, {200, 200});
    background->gameObject().AddComponent<engine::Image>();
    handle = &Element("Handle", background->gameObject(), {0, 0}, {80, 80});
    handle->gameObject().AddComponent<engine::Image>();
    joystick->background.Reset(background);
    joystick->handle.Reset(handle);

    manager = &fw.object->AddComponent<JoystickInputManager>();
    manager->joystick.Reset(joystick);
    manager->worldUILayer = kWorldUIMask;
    fw.instance->joystickInputManager.Reset(manager);
  }

  // The framework's start-up and the joystick's first frame.
  void Start() {
    StartFramework();
    Frames(1);
  }

  void DragBy(glm::vec2 offset) {
    input.Down(0, kCentre);
    input.Move(0, kCentre + offset);
  }

  static glm::vec2 AtAngleFromUp(float degrees, float length) {
    const float r = glm::radians(degrees);
    return length * glm::vec2(std::sin(r), std::cos(r));
  }

  Control* joystick = nullptr;
  engine::RectTransform* background = nullptr;
  engine::RectTransform* handle = nullptr;
  JoystickInputManager* manager = nullptr;
  engine::ScriptedInput input;
};

}  // namespace korva::fwtest
