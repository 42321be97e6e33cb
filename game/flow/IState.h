#pragma once

namespace stonewall {

// A state of the game flow.
class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
};

}  // namespace stonewall
