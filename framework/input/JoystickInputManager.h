#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/HandlerList.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

namespace korva {

class Joystick;

// The framework's hold on the on-screen joystick: exposes its direction and turns
// its press and release into the bus events "OnInputStart" and "OnInputStop"
// (after the manager's own subscribers).
class JoystickInputManager : public engine::Component {
 public:
  using Handler = engine::Handler<>;

  engine::Ref<korva::Joystick> joystick;  // required
  int worldUILayer = 0;                   // handed to the joystick at initialisation

  void Visit(engine::FieldVisitor& visitor) override;

  // Hands the layer mask to the joystick and listens to its press and release;
  // throws FrameworkError "Field \"Joystick\" is empty" without a joystick.
  void Initialize();

  glm::vec2 JoystickDirection() const;
  // Shows the joystick and lets it steer, or hides it and lets it do nothing
  // (screens where the stick has no use). Nothing happens without a joystick.
  void SetJoystickLive(bool live);
  // The direction turned into the horizontal frame of `transform`: x along world x,
  // y along world z.
  glm::vec2 GetJoystickDirectionRelativeObject(const engine::Transform& transform) const;

  void SubscribeOnStartInput(Handler handler) { onStartInput.Subscribe(std::move(handler)); }
  void UnsubscribeOnStartInput(const Handler& handler) { onStartInput.Unsubscribe(handler); }
  void SubscribeOnStopInput(Handler handler) { onStopInput.Subscribe(std::move(handler)); }
  void UnsubscribeOnStopInput(const Handler& handler) { onStopInput.Unsubscribe(handler); }

 private:
  void InvokeOnStartInput();
  void InvokeOnStopInput();

  engine::HandlerList<> onStartInput;
  engine::HandlerList<> onStopInput;
};

}  // namespace korva
