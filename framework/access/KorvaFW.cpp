/*
 * Forwards each manager request to the registered FrameworkInstance and caches nothing, so a
 * manager reference replaced on the instance shows in the next call. The accessors dereference the
 * stored instance, so Initialize must run before them.
 */
#include "framework/access/KorvaFW.h"

#include "framework/access/FrameworkInstance.h"
#include "platform/core/Log.h"

namespace korva {

korva::CallbackSystem* KorvaFW::CallbackSystem() { return fw->callbackSystem.Get(); }
korva::JoystickInputManager* KorvaFW::JoystickInputManager() { return fw->joystickInputManager.Get(); }
korva::InputManager* KorvaFW::InputManager() { return fw->inputManager.Get(); }
korva::AudioManager* KorvaFW::AudioManager() { return fw->audioManager.Get(); }
korva::SceneController* KorvaFW::SceneController() { return fw->sceneController.Get(); }
korva::AnalyticsManager* KorvaFW::AnalyticsManager() { return fw->analyticsManager.Get(); }
korva::DebugSystem* KorvaFW::DebugSystem() { return fw->debugSystem.Get(); }
korva::ParticleSystemManager* KorvaFW::ParticleSystemManager() { return fw->particleSystemManager.Get(); }

void KorvaFW::Initialize(FrameworkInstance* framework) {
  fw.Reset(framework);
  isInitialized = true;
  engine::Log::Info("KorvaFW is Initialized");
}

void KorvaFW::Reset() {
  // The reference and the flag change together, so IsInitialized does not stay true over a
  // registration that was dropped.
  fw.Reset();
  isInitialized = false;
}

}  // namespace korva
