#include "framework/pool/PooledObject.h"

#include "framework/access/FrameworkError.h"
#include "framework/pool/ObjectPool.h"
#include "platform/core/GameObject.h"

namespace korva {

void PooledObject::SetPool(ObjectPool* pool) { this->pool.Reset(pool); }

void PooledObject::Release() {
  ObjectPool* owner = pool.Get();
  if (!owner) throw FrameworkError("PooledObject \"" + gameObject().name() + "\" has no pool to return to");
  owner->ReturnToPool(this);
}

}  // namespace korva
