#pragma once
#include "platform/core/Ref.h"

namespace korva {

class FrameworkInstance;
class CallbackSystem;
class JoystickInputManager;
class InputManager;
class AudioManager;
class SceneController;
class AnalyticsManager;
class DebugSystem;
class ParticleSystemManager;

// The static access point of the framework: it holds the one registered
// FrameworkInstance and hands out its managers. The managers are valid only
// after Initialize; nothing checks that.
class KorvaFW {
 public:
  KorvaFW() = delete;

  static korva::CallbackSystem* CallbackSystem();
  // Null when the framework object has no joystick manager.
  static korva::JoystickInputManager* JoystickInputManager();
  static korva::InputManager* InputManager();
  static korva::AudioManager* AudioManager();
  static korva::SceneController* SceneController();
  static korva::AnalyticsManager* AnalyticsManager();
  static korva::DebugSystem* DebugSystem();
  static korva::ParticleSystemManager* ParticleSystemManager();

  static bool IsInitialized() { return isInitialized; }
  static FrameworkInstance* Instance() { return fw.Get(); }

  // Registers the instance; the rule against a second instance lives in FrameworkInstance.
  static void Initialize(FrameworkInstance* framework);

  // Forgets the registration. The game never does this; tests and tools that run
  // several engines in one process do, between runs.
  static void Reset();

 private:
  static inline engine::Ref<FrameworkInstance> fw;
  static inline bool isInitialized = false;
};

}  // namespace korva
