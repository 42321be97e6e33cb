/*
 * Creates the game's services, owns them and publishes them in the container under their own
 * types. All of this happens in the constructor, because the state machine looks the services up
 * for its other states before any state is entered. Entering the state therefore only moves on to
 * CheckProgressState. On destruction the container is emptied and the services are released.
 */
#include "game/flow/states/BootstrapState.h"

#include "game/data/AudioDataProvider.h"
#include "game/data/MPDataProvider.h"
#include "game/data/SaveLoadService.h"
#include "game/data/SavedDataProvider.h"
#include "game/data/SkinDataProvider.h"
#include "game/data/Wallet.h"
#include "game/flow/FXFactory.h"
#include "game/flow/GameFactory.h"
#include "game/flow/GameStateMachine.h"
#include "game/flow/ICoroutineRunner.h"
#include "game/flow/LevelInfoProvider.h"
#include "game/flow/ResourceProvider.h"
#include "game/flow/Services.h"
#include "game/flow/SocialPlatformSdk.h"
#include "game/flow/UIFactory.h"
#include "game/flow/states/CheckProgressState.h"

namespace stonewall {

BootstrapState::BootstrapState(GameStateMachine& stateMachine, Services& services, ICoroutineRunner& coroutineRunner)
    : _services(&services), _stateMachine(&stateMachine) {
  RegisterServices(coroutineRunner);
  InitializeAnalytics();
}

BootstrapState::~BootstrapState() {
  // The slots are emptied before anything is deleted, so no lookup can return a service that is
  // already gone.
  _services->Clear();
  // Later services lean on earlier ones: release them in reverse order.
  while (!_ownedServices.empty()) _ownedServices.pop_back();
}

void BootstrapState::Enter() { _stateMachine->Enter<CheckProgressState>(); }

// Makes a service, takes ownership and registers it under T. The reference stays valid when the
// vector grows, since only the owning pointers move, not the service.
template <typename T, typename... Args>
T& BootstrapState::Own(Args&&... args) {
  auto service = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *service;
  _ownedServices.push_back(std::move(service));
  _services->RegisterSingle<T>(&ref);
  return ref;
}

void BootstrapState::RegisterServices(ICoroutineRunner& coroutineRunner) {
  Services& s = *_services;
  // Registered but not owned: the runner belongs to the caller and must outlive this state.
  s.RegisterSingle<ICoroutineRunner>(&coroutineRunner);
  Own<ResourceProvider>();
  Own<SaveLoadService>();
  Own<LevelInfoProvider>();
  Own<AudioDataProvider>();
  // From here on the order matters: each argument is looked up and dereferenced on the spot, so
  // its service must already have been made above.
  Own<SavedDataProvider>(*s.Single<SaveLoadService>());
  Own<SkinDataProvider>(*s.Single<SavedDataProvider>());
  Own<FXFactory>(*s.Single<ResourceProvider>());
  Own<Wallet>(*s.Single<SavedDataProvider>());
  Own<MPDataProvider>(*s.Single<ResourceProvider>());
  Own<UIFactory>(*s.Single<ResourceProvider>(), *_stateMachine, *s.Single<Wallet>(), *s.Single<LevelInfoProvider>(),
                 *s.Single<SkinDataProvider>(), *s.Single<SavedDataProvider>(), *s.Single<AudioDataProvider>());
  // Comes last because it takes both FXFactory and UIFactory, and so is also the first to be
  // released.
  Own<GameFactory>(*_stateMachine, *s.Single<ResourceProvider>(), *s.Single<FXFactory>(), *s.Single<UIFactory>(),
                   *s.Single<SavedDataProvider>(), *s.Single<Wallet>(), *s.Single<LevelInfoProvider>(),
                   *s.Single<SkinDataProvider>(), *s.Single<MPDataProvider>(), *s.Single<AudioDataProvider>());
}

void BootstrapState::InitializeAnalytics() {
  // The flag is static and outlives this object, so a second bootstrap in the same process does
  // not initialise the SDK again.
  if (!SocialPlatformSdk::IsInitialized()) SocialPlatformSdk::Initialize();
}

}  // namespace stonewall
