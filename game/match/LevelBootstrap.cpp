#include "game/match/LevelBootstrap.h"

#include "game/match/Level.h"
#include "game/match/SurvivorDamageReceiverProvider.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldVisitor.h"

namespace stonewall {

ENGINE_REGISTER_COMPONENT(LevelBootstrap)

LevelBootstrap::~LevelBootstrap() = default;

void LevelBootstrap::Visit(engine::FieldVisitor& visitor) {
  visitor.Field("_startTimer", _startTimer);
  visitor.Field("_levelTimer", _levelTimer);
}

void LevelBootstrap::Initialize(GameStateMachine& stateMachine, GameFactory& gameFactory, UIFactory& uiFactory,
                                ResourceProvider& resourceProvider, ICoroutineRunner& coroutineRunner) {
  _gameFactory = &gameFactory;
  _sdrProvider = std::make_unique<SurvivorDamageReceiverProvider>();
  _resourceProvider = &resourceProvider;
  _level = std::make_unique<stonewall::Level>(stateMachine, uiFactory, coroutineRunner, _startTimer, _levelTimer);
}

}  // namespace stonewall

namespace stonewall {

void LevelBootstrap::InitializePlayer(CharacterType characterType) { _level->SetPlayerType(characterType); }

}  // namespace stonewall
