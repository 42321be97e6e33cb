#pragma once
#include <memory>
#include <vector>

#include "game/flow/IService.h"
#include "game/flow/IState.h"

namespace stonewall {

class GameStateMachine;
class Services;
class ICoroutineRunner;

// The first state: its construction registers every service, in order.
class BootstrapState : public IState {
 public:
  BootstrapState(GameStateMachine& stateMachine, Services& services, ICoroutineRunner& coroutineRunner);
  ~BootstrapState() override;

  void Enter() override;
  void Exit() override {}

 private:
  void RegisterServices(ICoroutineRunner& coroutineRunner);
  void InitializeAnalytics();
  template <typename T, typename... Args>
  T& Own(Args&&... args);

  Services* _services;
  GameStateMachine* _stateMachine;
  // The services live as long as the game; the container only refers to them.
  std::vector<std::unique_ptr<IService>> _ownedServices;
};

}  // namespace stonewall
