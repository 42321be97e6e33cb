/*
 * Shows the debug panel where the build allows it and carries out its level commands. Each command
 * calls its direct subscribers and then raises the matching key on the bus; restart and reset may
 * go on to reload the scene. The bus throws on a name it does not hold, so the debug keys must be
 * registered before a command runs.
 */
#include "framework/debug/DebugSystem.h"

#include <string>

#include "framework/access/FrameworkError.h"
#include "framework/access/KorvaFW.h"
#include "framework/debug/DebugSliderBox.h"
#include "framework/events/CallbackKeys.h"
#include "framework/events/CallbackSystem.h"
#include "framework/scenes/SceneController.h"
#include "platform/app/BuildInfo.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/prefs/PlayerPrefs.h"

namespace korva {

ENGINE_REGISTER_COMPONENT(DebugSystem);

void DebugSystem::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("showInEditor", showInEditor);
  visitor.Field("debugSliders", debugSliders);
  visitor.Field("contentParent", contentParent);
}

void DebugSystem::Initialize() {
  using engine::BuildInfo;
  // A non-debug build returns at once, and the editor also needs showInEditor. The panel reference
  // is checked only past this point, so it may be empty where the panel is not shown.
  if (!BuildInfo::debugBuild || (BuildInfo::inEditor && !showInEditor)) return;
  engine::GameObject* content = contentParent.Get();
  if (!content) throw FrameworkError("Field \"contentParent\" of DebugSystem is empty");
  content->SetActive(true);
}

void DebugSystem::InvokeIfAny(const engine::HandlerList<>& handlers) {
  if (!handlers.Empty()) handlers.Invoke();
}

void DebugSystem::NextLevel() {
  InvokeIfAny(onDebugNextLevel);
  KorvaFW::CallbackSystem()->Invoke(CallbackKeys::OnDebugNextLevel, nullptr);
}

void DebugSystem::PreviosLevel() {
  InvokeIfAny(onDebugPreviosLevel);
  KorvaFW::CallbackSystem()->Invoke(CallbackKeys::OnDebugPreviosLevel, nullptr);
}

void DebugSystem::RestartLevel() {
  // Read before the handlers run, because one that unsubscribes itself would leave the list empty
  // and cause a reload on top of its own.
  const bool handled = !onDebugRestartLevel.Empty();
  InvokeIfAny(onDebugRestartLevel);
  KorvaFW::CallbackSystem()->Invoke(CallbackKeys::OnDebugRestartLevel, nullptr);
  // A game that loads its levels itself takes the restart over.
  if (!handled) KorvaFW::SceneController()->ReloadCurrentScene();
}

void DebugSystem::ResetGame() {
  // Subscribers and the bus see the saved data before it goes.
  const bool handled = !onDebugResetGame.Empty();
  InvokeIfAny(onDebugResetGame);
  KorvaFW::CallbackSystem()->Invoke(CallbackKeys::OnDebugResetGame, nullptr);
  // Deleted before the reload below, so the scene starts again without the saved values.
  engine::PlayerPrefs::DeleteAll();
  // A game that loads its levels itself reloads after its own reset.
  if (!handled) KorvaFW::SceneController()->ReloadCurrentScene();
}

DebugSliderBox* DebugSystem::GetDebugSlider(int index) const {
  // With three rows, index 2 gives the last one and index 3 falls through to the FrameworkError.
  // Index -1 passes this signed comparison, becomes a huge size_t, and at() throws.
  if (index < static_cast<int>(debugSliders.size())) return debugSliders.at(static_cast<std::size_t>(index)).Get();
  throw FrameworkError("KORVA FRAMEWORK:     DebugSliderBox with index " + std::to_string(index) + " not found");
}

}  // namespace korva
