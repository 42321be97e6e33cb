#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace korva {

class CallbackSystem;
class JoystickInputManager;
class InputManager;
class AudioManager;
class SceneController;
class AnalyticsManager;
class DebugSystem;
class ParticleSystemManager;

// Sits on the framework object and holds its managers, all wired in the boot
// scene. The object is kept alive across scene loads from its creation on.
class FrameworkInstance : public engine::Component {
 public:
  engine::Ref<korva::CallbackSystem> callbackSystem;
  engine::Ref<korva::JoystickInputManager> joystickInputManager;  // may stay empty
  engine::Ref<korva::InputManager> inputManager;
  engine::Ref<korva::AudioManager> audioManager;
  engine::Ref<korva::SceneController> sceneController;
  engine::Ref<korva::AnalyticsManager> analyticsManager;
  engine::Ref<korva::DebugSystem> debugSystem;
  engine::Ref<korva::ParticleSystemManager> particleSystemManager;

  void Visit(engine::FieldVisitor& visitor) override;
  void Awake() override;

  // Registers this instance with KorvaFW and initialises the managers; a second
  // instance removes itself instead.
  void Initialize();

 private:
  void InitializeComponents();
};

}  // namespace korva
