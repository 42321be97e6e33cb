#pragma once
#include <cstdint>

namespace engine {
class Transform;
}

namespace stonewall {

class IAttack;

// Something a killer's weapon can hit: a survivor or a building. It sits on the
// very object that owns the collider a weapon finds (not on a parent or child).
class IDamageReceiver {
 public:
  virtual ~IDamageReceiver() = default;

  // Preference as a target; higher is preferred.
  virtual std::int32_t Priority() const = 0;
  // Where the receiver is; attackers turn towards it.
  virtual engine::Transform& Transform() const = 0;
  virtual bool IsDead() const = 0;
  virtual void SetIsDead(bool value) = 0;
  // One hit is enough: it kills or destroys the receiver.
  virtual void ApplyDamage(IAttack* attack) = 0;
};

}  // namespace stonewall
