/*
 * Brings up the framework and then the game from one scene object that outlives level loads. When
 * focus is lost during a started level, it marks the game as closed and saves all the records.
 */
#include "game/flow/Boot.h"

#include "framework/access/FrameworkInstance.h"
#include "game/data/SavedDataProvider.h"
#include "game/flow/Game.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/Services.h"
#include "game/match/Level.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"
#include "platform/core/Engine.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(Boot)

Boot::Boot() = default;
// Defined here because deleting through unique_ptr needs the full Game type, which the header only
// declares.
Boot::~Boot() = default;

void Boot::Visit(engine::FieldVisitor& visitor) { visitor.Field("FrameworkInstance", _frameworkInstance); }

void Boot::Awake() {
  _frameworkInstance->Initialize();
  // The constructor already enters BootstrapState, so the framework must be initialized before it,
  // and Game() stays null until it returns.
  _game = std::make_unique<stonewall::Game>(*this);
  engine::DontDestroyOnLoad(gameObject());
}

engine::RoutineHandle Boot::StartCoroutine(engine::Routine routine) {
  return engine::Component::StartCoroutine(std::move(routine));
}

void Boot::DestroyGameObject(engine::GameObject& object) { engine::Destroy(&object); }

void Boot::OnApplicationFocus(bool hasFocus) {
  Services& services = Services::Container();
  SavedDataProvider* savedData = services.Single<SavedDataProvider>();
  LevelInfoProvider* levelInfo = services.Single<LevelInfoProvider>();
  // Focus can change before the services or a level exist, hence the null checks ahead of each
  // use.
  if (!savedData || hasFocus) return;
  if (!levelInfo || !levelInfo->CurrentLevel()) return;
  if (!levelInfo->CurrentLevel()->LevelStarted()) return;
  // Set before the save, so the flag is stored in the same transaction as the progress.
  savedData->OneTimeActions()->GameClosed = true;
  savedData->SaveProgress();
}

}  // namespace stonewall
