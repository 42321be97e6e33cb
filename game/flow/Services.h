#pragma once
#include <type_traits>
#include <vector>

#include "game/flow/IService.h"

namespace stonewall {

// One instance per service type, registered at start-up and looked up by type.
// Slots are keyed by the type named at registration, not the instance's own type.
// The container never owns what it holds.
class Services {
 public:
  static Services& Container() {
    static Services instance;
    return instance;
  }

  template <typename TService>
    requires std::is_base_of_v<IService, TService>
  void RegisterSingle(TService* service) {
    Implementation<TService>::ServiceInstance = service;
    resets_.push_back([] { Implementation<TService>::ServiceInstance = nullptr; });
  }

  // Null when nothing was registered under that type.
  template <typename TService>
    requires std::is_base_of_v<IService, TService>
  TService* Single() const {
    return Implementation<TService>::ServiceInstance;
  }

  // Empties every slot: the owner of the services calls it when they go away
  // (the end of a run, or of a test).
  void Clear() {
    for (auto& reset : resets_) reset();
    resets_.clear();
  }

 private:
  template <typename TService>
  struct Implementation {
    static inline TService* ServiceInstance = nullptr;
  };

  Services() = default;
  std::vector<void (*)()> resets_;
};

}  // namespace stonewall
