/*
 * Builds the states of the game flow, hands them their services and takes them down again. The
 * constructor makes the bootstrap state first, which fills the service container, and then reads
 * the later states' collaborators out of it. The destructor works the other way round: the states
 * that use the services go before the one that owns them.
 */
#include "game/flow/GameStateMachine.h"

#include "game/data/SavedDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "game/flow/GameFactory.h"
#include "game/flow/ICoroutineRunner.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/ResourceProvider.h"
#include "game/flow/Services.h"
#include "game/flow/UIFactory.h"
#include "game/flow/states/BootstrapState.h"
#include "game/flow/states/CheckProgressState.h"
#include "game/flow/states/GameLoopState.h"
#include "game/flow/states/InitializePlayerState.h"
#include "game/flow/states/LoadLevelState.h"
#include "game/flow/states/MatchResultState.h"
#include "game/flow/states/ShopScreenState.h"
#include "game/flow/states/StartScreenState.h"

namespace stonewall {

GameStateMachine::GameStateMachine(Services& services, SceneLoader& sceneLoader, ICoroutineRunner& coroutineRunner) {
  std::unordered_map<std::type_index, std::unique_ptr<IState>> states;
  // The key is the static type T, the same one GetState looks up. A second state of one type would
  // be dropped, as emplace keeps the first.
  auto add = [&states]<typename T>(std::unique_ptr<T> state) {
    states.emplace(std::type_index(typeid(T)), std::move(state));
  };
  // The bootstrap state registers the services that the later states are given.
  add(std::make_unique<BootstrapState>(*this, services, coroutineRunner));
  add(std::make_unique<CheckProgressState>(*this));
  // Each lookup must find a registered service, since its result is dereferenced at once: a new
  // dependency has to be registered by BootstrapState first.
  add(std::make_unique<LoadLevelState>(*this, *services.Single<SavedDataProvider>(), *services.Single<GameFactory>(),
                                       *services.Single<FXFactory>(), sceneLoader,
                                       *services.Single<LevelInfoProvider>(), *services.Single<UIFactory>(),
                                       *services.Single<Wallet>(), *services.Single<ResourceProvider>(),
                                       *services.Single<ICoroutineRunner>()));
  add(std::make_unique<StartScreenState>(*this, *services.Single<UIFactory>()));
  add(std::make_unique<ShopScreenState>(*services.Single<UIFactory>()));
  add(std::make_unique<InitializePlayerAsSurvivor>(*this, *services.Single<GameFactory>(),
                                                   *services.Single<LevelInfoProvider>()));
  add(std::make_unique<InitializePlayerAsKiller>(*this, *services.Single<GameFactory>(),
                                                 *services.Single<LevelInfoProvider>()));
  add(std::make_unique<GameLoopState>(*services.Single<LevelInfoProvider>(), *services.Single<GameFactory>(),
                                      *services.Single<FXFactory>()));
  add(std::make_unique<WinState>(*this, *services.Single<UIFactory>(), *services.Single<SavedDataProvider>()));
  add(std::make_unique<GameOverState>(*this, *services.Single<UIFactory>(), *services.Single<SavedDataProvider>()));
  // The member map stays empty up to here, so a state's constructor may keep the machine's address
  // but must not call Enter or GetState, which would throw.
  _states = std::move(states);
}

GameStateMachine::~GameStateMachine() {
  // The bootstrap state owns the services the other states point at: it goes last.
  auto bootstrap = std::move(_states[std::type_index(typeid(BootstrapState))]);
  // The bootstrap slot holds null by now; that state itself dies with the local variable, after
  // this line.
  _states.clear();
}

}  // namespace stonewall
