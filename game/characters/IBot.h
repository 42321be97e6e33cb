#pragma once

namespace engine {
class Transform;
}

namespace stonewall {

class MPMember;

// A participant other than the player, presented as an online opponent; the match
// switches its behaviour on and off through this.
class IBot {
 public:
  virtual ~IBot() = default;

  // The bot's nickname-and-flag badge.
  virtual stonewall::MPMember* MPMember() const = 0;
  // The bot's root transform.
  virtual engine::Transform& Transform() const = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
};

}  // namespace stonewall
