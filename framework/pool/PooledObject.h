#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace korva {

class ObjectPool;

// A component that a pool hands out and takes back. The copy knows its pool, so
// whoever holds it can release it.
class PooledObject : public engine::Component {
 public:
  void SetPool(ObjectPool* pool);
  // Null for an object no pool created (or whose pool is gone).
  ObjectPool* Pool() const { return pool.Get(); }

  // Back to the pool, inactive. Only for copies that a pool created.
  virtual void Release();

  // Content field of the template: how many copies a pool makes ready when it is
  // filled (at every level load), so that a match takes them without making any.
  int StartCount = 0;
  // Content field: how many copies wait once a match begins (made while its
  // matchmaking screen shows, so a level loads fast); never fewer than StartCount.
  int MatchCount = 0;

 protected:
  PooledObject() = default;
  // The fields every pooled template has; subclasses visit them with their own.
  void VisitPoolFields(engine::FieldVisitor& visitor);

  engine::Ref<ObjectPool> pool;

 private:
  friend class ObjectPool;
};

}  // namespace korva
