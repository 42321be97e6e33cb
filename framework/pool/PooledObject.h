#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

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

 protected:
  PooledObject() = default;

  engine::Ref<ObjectPool> pool;

 private:
  friend class ObjectPool;
};

}  // namespace korva
