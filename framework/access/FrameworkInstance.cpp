/*
 * Starts the framework from a component whose managers are wired as fields. Visit exposes those
 * fields by name, Awake keeps the object across scene loads, and Initialize hands the first
 * instance to KorvaFW and then starts the managers one by one. A required manager that is missing
 * throws a FrameworkError, which leaves the later ones unstarted.
 */
#include "framework/access/FrameworkInstance.h"

#include <string>

#include "framework/access/FrameworkError.h"
#include "framework/access/KorvaFW.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/debug/DebugSystem.h"
#include "framework/events/CallbackSystem.h"
#include "framework/input/InputManager.h"
#include "framework/input/JoystickInputManager.h"
#include "framework/particles/ParticleSystemManager.h"
#include "framework/scenes/SceneController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(FrameworkInstance);

namespace {
// A manager the boot scene must wire; a missing one stops start-up at its step.
template <typename T>
T& Required(const engine::Ref<T>& manager, const char* field) {
  T* found = manager.Get();
  // Names the field, so an empty audioManager reads: Field "audioManager" of FrameworkInstance is
  // empty.
  if (!found) throw FrameworkError(std::string("Field \"") + field + "\" of FrameworkInstance is empty");
  return *found;
}
}  // namespace

void FrameworkInstance::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("callbackSystem", callbackSystem);
  visitor.Field("joystickInputManager", joystickInputManager);
  visitor.Field("inputManager", inputManager);
  visitor.Field("audioManager", audioManager);
  visitor.Field("sceneController", sceneController);
  visitor.Field("analyticsManager", analyticsManager);
  visitor.Field("debugSystem", debugSystem);
  visitor.Field("particleSystemManager", particleSystemManager);
}

void FrameworkInstance::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void FrameworkInstance::Initialize() {
  if (KorvaFW::IsInitialized()) {
    // A later instance removes only this component, not its game object, and leaves the managers
    // it refers to unstarted.
    engine::Destroy(this);
    return;
  }
  // Comes before the managers start, so KorvaFW already has this instance if one of them throws.
  KorvaFW::Initialize(this);
  InitializeComponents();
}

void FrameworkInstance::InitializeComponents() {
  Required(callbackSystem, "callbackSystem").Initialize();
  // The joystick manager is optional; the touch input manager needs no start-up.
  if (JoystickInputManager* joystick = joystickInputManager.Get()) joystick->Initialize();
  Required(audioManager, "audioManager").Initialize();
  Required(analyticsManager, "analyticsManager").Initialize();
  Required(debugSystem, "debugSystem").Initialize();
  Required(particleSystemManager, "particleSystemManager").Initialize();
}

}  // namespace korva
